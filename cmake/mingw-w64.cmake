# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# The part of the MinGW-w64 cross builds (posix threads) that both processor architectures share;
# cmake/mingw-w64-x86_64.cmake and cmake/mingw-w64-i686.cmake set _kova_mingw (the target
# triplet) and the processor, then include this. The programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${_kova_mingw}-gcc-posix)  # GoogleTest enables C
set(CMAKE_CXX_COMPILER ${_kova_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_kova_mingw}-windres)

# Libraries, headers and packages come from the MinGW tree only, never from the host;
# programs (code generators, tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${_kova_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime (libgcc, libstdc++, winpthread): the .exe runs under Wine without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# CTest and gtest_discover_tests run the test programs under Wine, in the Wine session a test
# names (scripts/wine-session.sh: Debian's wine, with the 64-bit loader where the 32-bit one
# cannot run, and the project's Wine settings).
find_program(KOVA_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-session.sh exec)
