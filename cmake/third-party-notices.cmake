# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# The third-party notices of a program, made after it is linked from the linker's own record of
# what it put in (tools/licences/notices.py), for the builds whose programs are shipped (every
# build type but Debug).
#
#   kova_third_party_notices(NOTICES_TARGET PROGRAM_TARGET
#       KIND windows|linux|web  EVIDENCE FILE  NAME TEXT
#       [PROGRAM FILE] [SCRIPT FILE] [OBJDUMP TOOL]
#       OUTPUTS FORMAT FILE [FORMAT FILE...])
#
# writes each FORMAT (text, html, dep5, json) into its FILE whenever the program, its evidence or
# the tools change; NOTICES_TARGET builds them and is part of "all".
# Debian's own Python, /usr/bin/python3: python3-debian, which reads Debian's copyright files, is
# installed for it (another Python first on PATH may lack it).
find_program(KOVA_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(KOVA_NOTICES_TOOL_DIR ${CMAKE_CURRENT_LIST_DIR}/../tools/licences)

function(kova_notices_wanted result)
    if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_BUILD_TYPE STREQUAL "")
        set(${result} OFF PARENT_SCOPE)
    else()
        set(${result} ON PARENT_SCOPE)
    endif()
endfunction()

function(kova_third_party_notices notices_target program_target)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "KIND;EVIDENCE;NAME;PROGRAM;SCRIPT;OBJDUMP" "OUTPUTS")
    set(command ${KOVA_DEBIAN_PYTHON} -B ${KOVA_NOTICES_TOOL_DIR}/notices.py ${arg_KIND}
        --evidence ${arg_EVIDENCE} --name ${arg_NAME} --licence ${PROJECT_SOURCE_DIR}/LICENSE
        --contact ${KOVA_MAINTAINER} --homepage ${PROJECT_HOMEPAGE_URL})
    if(arg_PROGRAM)
        list(APPEND command --program ${arg_PROGRAM})
    endif()
    if(arg_SCRIPT)
        list(APPEND command --script ${arg_SCRIPT})
    endif()
    if(arg_OBJDUMP)
        list(APPEND command --objdump ${arg_OBJDUMP})
    endif()
    set(outputs)
    set(remaining ${arg_OUTPUTS})
    while(remaining)
        list(POP_FRONT remaining format file)
        list(APPEND command --output-${format} ${file})
        list(APPEND outputs ${file})
    endwhile()
    file(GLOB tools CONFIGURE_DEPENDS ${KOVA_NOTICES_TOOL_DIR}/*.py)
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${command}
        DEPENDS $<TARGET_FILE:${program_target}> ${arg_SCRIPT} ${tools} ${PROJECT_SOURCE_DIR}/LICENSE
        COMMENT "Writing the third-party notices of ${arg_NAME}"
        VERBATIM)
    add_custom_target(${notices_target} ALL DEPENDS ${outputs})
endfunction()
