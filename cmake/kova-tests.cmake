# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Registers a test with one call, with the labels that pick it out of any build tree:
#   edition  qt, win32 or web: the build's (a Windows build is win32, an Emscripten build web,
#            any other qt), or EDITION for a test of other editions, several or none
#   kind     unit, e2e, stress, fuzz, release, package, lint (KIND; fixture for the tests that
#            only set up or end what others need)
#   engine   chromium, webkit or firefox (ENGINE)
#   x64/x86  the Windows architecture: a Windows build's, or ARCH
# and any LABELS. A variant build (KOVA_TEST_VARIANT, such as the sanitizers' "sanitize") adds
# its name as a label and before each test's name, so that the trees one CTest run covers name
# every test once.
#
# CTest runs two tests per processor (test-resources.json, which the test presets give CTest,
# counts twice the processors nproc counts here): most of them wait on a window, a browser or
# Wine much of the time. A BATCH test is long processor-bound work (a build, clang-tidy): its
# jobs take half the processors, two at least (KOVA_TEST_PROCESSORS, CMAKE_BUILD_PARALLEL_LEVEL),
# so that two of them and the tests that wait on windows share the machine, or all of them with
# ALL_PROCESSORS (for the one that takes longest); give it a high COST, so that CTest starts it
# first.
#
#   kova_add_test(NAME name KIND kind COMMAND command [argument...]
#                 [EDITION edition...] [ENGINE engine] [ARCH arch...] [LABELS label...]
#                 [BATCH [ALL_PROCESSORS]] [COST n] [TIMEOUT seconds] [SKIP_RETURN_CODE n]
#                 [WORKING_DIRECTORY dir] [ENVIRONMENT name=value...]
#                 [FIXTURES_SETUP fixture...] [FIXTURES_CLEANUP fixture...]
#                 [FIXTURES_REQUIRED fixture...] [RESOURCE_LOCK resource...])
#   kova_test_name(VARIABLE name)          the name kova_add_test gives a test called name
#   kova_discover_gtests(target)           each GoogleTest test of target a CTest test of its own,
#                                          found when CTest starts, named as kova_add_test would
#   kova_label_directory_tests(KIND kind [EDITION ...] [ARCH ...] [LABELS ...])
#                                          the same labels on every test of the current folder,
#                                          those CTest itself finds too (GoogleTest's)
include_guard(GLOBAL)

set(KOVA_TEST_VARIANT "" CACHE STRING
    "The build's variant, a label of its tests and the start of their names (sanitize)")
set(KOVA_TEST_KINDS unit e2e stress fuzz release package lint fixture)

# The processors of this machine, as nproc counts them: it honours a restricted affinity
# (taskset), which the number of cores the system has does not.
execute_process(COMMAND nproc OUTPUT_VARIABLE KOVA_TEST_PROCESSORS
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE nproc_status)
if(NOT nproc_status EQUAL 0 OR NOT KOVA_TEST_PROCESSORS MATCHES "^[1-9][0-9]*$")
    cmake_host_system_information(RESULT KOVA_TEST_PROCESSORS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
math(EXPR test_slots "2 * ${KOVA_TEST_PROCESSORS}")
math(EXPR KOVA_BATCH_PROCESSORS "(${KOVA_TEST_PROCESSORS} + 1) / 2")
if(KOVA_BATCH_PROCESSORS LESS 2)
    set(KOVA_BATCH_PROCESSORS 2)  # one job alone would leave the other processor idle at the end
endif()
file(WRITE ${CMAKE_BINARY_DIR}/test-resources.json
    "{\"version\": {\"major\": 1, \"minor\": 0},\n"
    " \"local\": [{\"tests\": [{\"id\": \"machine\", \"slots\": ${test_slots}}]}]}\n")

function(_kova_test_labels out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "KIND;ENGINE" "EDITION;ARCH;LABELS")
    if(NOT arg_KIND IN_LIST KOVA_TEST_KINDS)
        message(FATAL_ERROR "A test's KIND is one of ${KOVA_TEST_KINDS}, not '${arg_KIND}'")
    endif()
    if(NOT DEFINED arg_EDITION AND NOT "EDITION" IN_LIST arg_KEYWORDS_MISSING_VALUES)
        if(EMSCRIPTEN)
            set(arg_EDITION web)
        elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
            set(arg_EDITION win32)
        else()
            set(arg_EDITION qt)
        endif()
    endif()
    if(NOT DEFINED arg_ARCH AND CMAKE_SYSTEM_NAME STREQUAL "Windows")
        if(CMAKE_SIZEOF_VOID_P EQUAL 8)
            set(arg_ARCH x64)
        else()
            set(arg_ARCH x86)
        endif()
    endif()
    set(labels ${arg_EDITION} ${arg_KIND} ${arg_ENGINE} ${arg_ARCH} ${arg_LABELS})
    if(KOVA_TEST_VARIANT)
        list(APPEND labels ${KOVA_TEST_VARIANT})
    endif()
    list(REMOVE_DUPLICATES labels)
    set(${out} ${labels} PARENT_SCOPE)
endfunction()

function(kova_test_name variable name)
    if(KOVA_TEST_VARIANT)
        set(name ${KOVA_TEST_VARIANT}.${name})
    endif()
    set(${variable} ${name} PARENT_SCOPE)
endfunction()

function(kova_add_test)
    set(values NAME KIND ENGINE COST TIMEOUT SKIP_RETURN_CODE WORKING_DIRECTORY)
    set(lists COMMAND EDITION ARCH LABELS ENVIRONMENT FIXTURES_SETUP FIXTURES_CLEANUP
        FIXTURES_REQUIRED RESOURCE_LOCK)
    cmake_parse_arguments(PARSE_ARGV 0 arg "BATCH;ALL_PROCESSORS" "${values}" "${lists}")
    if(NOT arg_NAME OR NOT arg_COMMAND)
        message(FATAL_ERROR "kova_add_test needs a NAME and a COMMAND")
    endif()
    # EDITION given without a value: a test of no edition.
    set(edition)
    if(DEFINED arg_EDITION OR "EDITION" IN_LIST arg_KEYWORDS_MISSING_VALUES)
        set(edition EDITION ${arg_EDITION})
    endif()
    set(arch)
    if(DEFINED arg_ARCH)
        set(arch ARCH ${arg_ARCH})
    endif()
    # Only the keywords that have values: CMake 3.31 warns of one followed by nothing.
    set(engine)
    if(arg_ENGINE)
        set(engine ENGINE ${arg_ENGINE})
    endif()
    set(label_arguments)
    if(arg_LABELS)
        set(label_arguments LABELS ${arg_LABELS})
    endif()
    _kova_test_labels(labels KIND ${arg_KIND} ${engine} ${edition} ${arch} ${label_arguments})
    kova_test_name(name ${arg_NAME})
    set(directory)
    if(arg_WORKING_DIRECTORY)
        set(directory WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    endif()
    if(arg_BATCH)
        set(jobs ${KOVA_BATCH_PROCESSORS})
        if(arg_ALL_PROCESSORS)
            set(jobs ${KOVA_TEST_PROCESSORS})
        endif()
        list(APPEND arg_ENVIRONMENT KOVA_TEST_PROCESSORS=${jobs} CMAKE_BUILD_PARALLEL_LEVEL=${jobs})
    endif()
    # A test stopped by its time-out shows what it printed up to then: Python writes each line
    # as it comes rather than when its buffer fills or it exits.
    list(APPEND arg_ENVIRONMENT PYTHONUNBUFFERED=1)
    add_test(NAME ${name} COMMAND ${arg_COMMAND} ${directory})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" RESOURCE_GROUPS "tests:1")
    foreach(property IN ITEMS COST TIMEOUT SKIP_RETURN_CODE)
        if(DEFINED arg_${property})
            set_property(TEST ${name} PROPERTY ${property} ${arg_${property}})
        endif()
    endforeach()
    foreach(property IN ITEMS ENVIRONMENT FIXTURES_SETUP FIXTURES_CLEANUP FIXTURES_REQUIRED
            RESOURCE_LOCK)
        if(arg_${property})
            set_property(TEST ${name} PROPERTY ${property} ${arg_${property}})
        endif()
    endforeach()
endfunction()

function(kova_label_directory_tests)
    _kova_test_labels(labels ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY LABELS ${labels})
endfunction()

function(kova_discover_gtests target)
    include(GoogleTest)
    # A variant's prefix; none is passed empty, which CMake 3.31 warns of.
    kova_test_name(prefix "")
    set(prefix_arguments)
    if(prefix)
        set(prefix_arguments TEST_PREFIX ${prefix})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${prefix_arguments}
        PROPERTIES RESOURCE_GROUPS tests:1)
endfunction()
