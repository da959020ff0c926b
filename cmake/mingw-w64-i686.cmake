# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows (x86) with Debian's MinGW-w64 (posix threads), run under 32-bit
# Wine (wine32). The linker marks the program for ASLR and DEP as on x64; high-entropy ASLR
# exists for 64-bit programs only.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(_kova_mingw i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
