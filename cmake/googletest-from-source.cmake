# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds GoogleTest from its sources for a target that has no GoogleTest library (the Windows
# cross build; Debian ships the sources in /usr/src/googletest). Gives the same GTest::gtest and
# GTest::gtest_main targets as find_package(GTest).
function(kova_add_googletest_from_source source_dir)
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    add_subdirectory(${source_dir} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # Third-party code: its warnings are not ours to fail on.
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
endfunction()
