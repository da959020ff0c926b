# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# A test graph: a build tree with no program of its own. Building it configures and builds the
# trees of the presets KOVA_TEST_GRAPH names (in build/<preset>, where those presets put them),
# and its tests are all of theirs, plus the release's checks with KOVA_RELEASE_TESTS: one CTest
# run then schedules the tests of every edition, and the release's, together on the machine's
# processors, each test once, with the fixtures and locks they declare.
option(KOVA_RELEASE_TESTS "Also the release's checks (testing/release): the release built into dist/ and checked" OFF)
enable_testing()
include(${PROJECT_SOURCE_DIR}/cmake/kova-tests.cmake)

# Two trees build at a time, each with all processors: a tree's build ends in a few long
# compiles and links that leave processors to the other; more at once would want more memory
# than the machine may have to spare.
set_property(GLOBAL PROPERTY JOB_POOLS kova_trees=2)
set(subdirectories "")
foreach(preset IN LISTS KOVA_TEST_GRAPH)
    add_custom_target(tree-${preset} ALL
        COMMAND ${CMAKE_COMMAND} --preset ${preset}
        COMMAND ${CMAKE_COMMAND} --build --preset ${preset}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "The ${preset} tree (build/${preset}): configure and build"
        JOB_POOL kova_trees
        VERBATIM)
    string(APPEND subdirectories "subdirs(\"${PROJECT_SOURCE_DIR}/build/${preset}\")\n")
endforeach()
# CTest reads the trees' tests from their own folders.
file(WRITE ${CMAKE_BINARY_DIR}/trees.cmake "${subdirectories}")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/trees.cmake)

if(KOVA_RELEASE_TESTS)
    add_subdirectory(testing/release)
endif()

# The Linux program built and tested on other Debian releases (and, with the release's checks,
# the release's package installed there): the suites this names.
set(KOVA_OTHER_DEBIAN "" CACHE STRING "Debian suites to build and test the Linux program on (trixie, sid)")
if(KOVA_OTHER_DEBIAN)
    add_subdirectory(testing/other_debian)
endif()
