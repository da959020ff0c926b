# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# kova_case_tables(OUT_VAR wide|narrow): the shared tables of cases of both windows
# (testing/window_cases.json, testing/decoder_cases.json) as C++ headers in the calling folder's
# build folder, for tests that cannot read JSON at run time; their paths in OUT_VAR. The texts
# are wide strings (the Windows window tests) or UTF-8 (the portable window behaviour's tests).
function(kova_case_tables out_var strings)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(headers)
    foreach(table IN ITEMS window_cases decoder_cases)
        set(header ${CMAKE_CURRENT_BINARY_DIR}/${table}.h)
        add_custom_command(
            OUTPUT ${header}
            COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/testing/generate_cases.py
                    ${PROJECT_SOURCE_DIR}/testing/${table}.json ${header} ${strings}
            DEPENDS ${PROJECT_SOURCE_DIR}/testing/generate_cases.py
                    ${PROJECT_SOURCE_DIR}/testing/${table}.json
            COMMENT "Writing the shared table ${table}.json as a C++ table"
            VERBATIM)
        list(APPEND headers ${header})
    endforeach()
    set(${out_var} ${headers} PARENT_SCOPE)
endfunction()
