# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# GoogleTest for a folder's tests: the installed one, or one built from its sources for a target
# that has none (the cross builds), built once however many folders ask for it.
set(KOVA_GTEST_SOURCE_DIR "" CACHE PATH
    "Build GoogleTest from these sources instead of using an installed one (cross builds)")
macro(kova_find_googletest)
    if(KOVA_GTEST_SOURCE_DIR)
        if(NOT TARGET gtest)
            include(${PROJECT_SOURCE_DIR}/cmake/googletest-from-source.cmake)
            kova_add_googletest_from_source(${KOVA_GTEST_SOURCE_DIR})
        endif()
    else()
        find_package(GTest REQUIRED)
    endif()
    include(GoogleTest)
endmacro()
