#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the native Windows program for x64 and x86, its window tests, stress test and reader
# (MinGW-w64 cross builds, presets windows-release and windows-release-x86) and runs them under
# Wine on a private X display:
#   1. each program file: GUI subsystem, Windows DLLs and Windows 7 SP1 functions only,
#      ASLR/DEP, manifest (every Windows, the build's architecture), icon, version;
#   2. the in-process window tests of both windows (the converter window and the decoder window
#      with the system-menu item that opens it) at 96 and at 192 dpi, once with the dpi
#      functions of the Windows they run on and once with those of Windows 7 only
#      (KOVA_DPI_FUNCTIONS=windows7); the decoder's input tests, which no dpi changes, in the
#      first of these runs only;
#   3. the hostile-input stress test (KOVA_STRESS_SEED=<seed> replays a printed seed);
#   4. the end-to-end test of the real .exe: X keys, clicks and pastes, read back from outside,
#      the decoder window opened from the system menu first and left open for the converter
#      window's tests (its input tests for x64 at 96 dpi only), at 96 dpi, and for x64 once
#      more at 144 dpi.
# Steps 2 to 4 run for each build; the x86 ones need 32-bit Wine (wine32 on a kernel that runs
# 32-bit programs): without it they are reported as not run and the x86 build is only checked
# as a file. Wine gets a throw-away prefix and TMPDIR (scripts/wine-session.sh); Xvfb and the
# prefix's wineserver are stopped by pid and prefix when it ends. Screenshots land in
# build/windows-release*/e2e. The benchmarks are not run here: scripts/bench.sh runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump \
    wine wineserver Xvfb xdotool xclip import convert wrestool icotool /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

. scripts/wine-session.sh
declare -A build=([x64]=build/windows-release [x86]=build/windows-release-x86)
declare -A preset=([x64]=windows-release [x86]=windows-release-x86)
architectures=(x64)
if wine_runs_x86; then
    architectures+=(x86)
fi

# Only what this stage runs (the presets also know the core's tests, which windows-tests.sh
# runs); the x86 test programs only where they can run.
for arch in x64 x86; do
    targets=(kova-pb-dp)
    if [[ " ${architectures[*]} " == *" $arch "* ]]; then
        targets+=(kova_win32_window_tests kova_win32_stress_test kova_window_reader)
    fi
    cmake --preset "${preset[$arch]}" >/dev/null
    cmake --build --preset "${preset[$arch]}" --target "${targets[@]}"
done

for arch in x64 x86; do
    echo "--- the program file ($arch)"
    win32/tests/check_executable.sh "${build[$arch]}/win32/kova-pb-dp.exe" "$arch"
done

wine_session_start

# Without a window manager a managed window waits about 2 s for one to withdraw it when it is
# destroyed; the window tests destroy a window per test, so their windows are unmanaged.
set_unmanaged() {
    if [ "$1" = yes ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
    else
        wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f
    fi </dev/null >/dev/null 2>&1 || true
}

for arch in "${architectures[@]}"; do
    tests="${build[$arch]}/win32/tests"
    set_unmanaged yes
    # What the keys do in the decoder window does not depend on the dpi: its input and menu
    # tests run in the first run only.
    filter="*"
    for functions in "this Windows" windows7; do
        for dpi in 96 192; do
            echo "--- window tests ($arch) at $dpi dpi, dpi functions of $functions"
            wine_set_dpi "$dpi"
            seam=""
            [ "$functions" = windows7 ] && seam=windows7
            KOVA_EXPECTED_DPI=$dpi KOVA_DPI_FUNCTIONS=$seam wine "$tests/kova_win32_window_tests.exe" \
                --gtest_brief=1 "--gtest_filter=$filter" </dev/null
            filter="-DecoderInputTest.*:DecoderMenuTest.*:DecoderMenuEndTest.*"
        done
    done
    wine_set_dpi 96

    echo "--- stress test ($arch)"
    wine "$tests/kova_win32_stress_test.exe" </dev/null

    set_unmanaged no
    dpis=(96)
    [ "$arch" = x64 ] && dpis+=(144)
    for dpi in "${dpis[@]}"; do
        echo "--- end-to-end test of the program ($arch) at $dpi dpi"
        wine_set_dpi "$dpi"
        mkdir -p "${build[$arch]}/e2e/$dpi"
        # The decoder window's input goes through the same keys whatever the dpi and build: its
        # end-to-end input tests run once, for x64 at 96 dpi; the other runs check its place
        # and colours.
        decoder_input=no
        [ "$arch" = x64 ] && [ "$dpi" = 96 ] && decoder_input=yes
        KOVA_EXPECTED_DPI=$dpi KOVA_E2E_DECODER_INPUT=$decoder_input \
            /usr/bin/python3 -B win32/tests/e2e/win32_e2e_test.py \
            "${build[$arch]}/win32/kova-pb-dp.exe" "$tests/kova_window_reader.exe" \
            "${build[$arch]}/e2e/$dpi" </dev/null
    done
    wine_set_dpi 96
done
if [[ " ${architectures[*]} " != *" x86 "* ]]; then
    echo "--- NOT RUN: the x86 window, stress and end-to-end tests: this machine's Wine cannot run" \
        "32-bit programs (wine32 missing, or a kernel without 32-bit support); the x86 program" \
        "was checked as a file only"
fi

