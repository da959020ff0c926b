#!/usr/bin/env bash
# Builds the native Windows program, its window tests, stress test and reader (MinGW-w64 cross
# build, windows-release preset) and runs them under Wine on a private X display:
#   1. the program file: GUI subsystem, Windows DLLs only, ASLR/DEP, manifest, icon, version;
#   2. the in-process window tests at 96 dpi, then again at 192 dpi;
#   3. the hostile-input stress test (KOVA_STRESS_SEED=<seed> replays a printed seed);
#   4. the end-to-end test of the real .exe: X keys, clicks and pastes, read back from outside.
# Wine gets a throw-away prefix and TMPDIR (scripts/wine-session.sh); Xvfb and the prefix's
# wineserver are stopped by pid and prefix when it ends. Screenshots land in
# build/windows-release/e2e. The benchmarks are not run here: scripts/bench.sh runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows-release

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump wine wineserver Xvfb \
    xdotool xclip import convert wrestool icotool /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

cmake --preset windows-release >/dev/null
# Only what this stage runs (the preset also knows the core's tests, which windows-tests.sh runs).
cmake --build --preset windows-release --target kova-pb-dp kova_win32_window_tests \
    kova_win32_stress_test kova_window_reader

echo "--- the program file"
win32/tests/check_executable.sh "$build/win32/kova-pb-dp.exe"

. scripts/wine-session.sh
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

echo "--- window tests at 96 dpi"
set_unmanaged yes
wine_set_dpi 96
KOVA_EXPECTED_DPI=96 wine "$build/win32/tests/kova_win32_window_tests.exe" </dev/null
echo "--- window tests at 192 dpi"
wine_set_dpi 192
KOVA_EXPECTED_DPI=192 wine "$build/win32/tests/kova_win32_window_tests.exe" </dev/null
wine_set_dpi 96

echo "--- stress test"
wine "$build/win32/tests/kova_win32_stress_test.exe" </dev/null

echo "--- end-to-end test of the program"
set_unmanaged no
mkdir -p "$build/e2e"
/usr/bin/python3 -B win32/tests/e2e/win32_e2e_test.py "$build/win32/kova-pb-dp.exe" \
    "$build/win32/tests/kova_window_reader.exe" "$build/e2e" </dev/null
