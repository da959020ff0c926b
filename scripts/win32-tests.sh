#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# The Win32 edition's tests alone: builds the native Windows program for x64 and x86, its window
# tests, stress test and reader (presets windows-release and windows-release-x86) and runs them
# under Wine (the workflow win32; win32/tests/CMakeLists.txt registers them):
#   1. each program file: GUI subsystem, Windows DLLs and Windows 7 SP1 functions only,
#      ASLR/DEP, manifest (every Windows, the build's architecture), icon, version;
#   2. the core's tests, the whole suite in one Wine process without a display;
#   3. the in-process window tests of both windows at 96 and at 192 dpi, once with the dpi
#      functions of the Windows they run on and once with those of Windows 7 only
#      (KOVA_DPI_FUNCTIONS=windows7); the decoder's input tests in the first of these only;
#   4. the hostile-input stress test (KOVA_STRESS_SEED=<seed> replays a printed seed);
#   5. the end-to-end test of the real .exe at 96 dpi, and for x64 once more at 144 dpi;
#   6. clang-tidy of win32/.
# Each run has a Wine session of its own (scripts/wine-session.sh). Where Wine cannot run 32-bit
# programs the x86 runs are reported as skipped. Screenshots land in build/windows-release*/e2e.
# One run alone: ctest --preset win32 -R NAME (its Wine session comes with it).
set -euo pipefail
cd "$(dirname "$0")/.."
exec cmake --workflow --preset win32
