#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit, widget and
# end-to-end tests, the same tests under AddressSanitizer + UndefinedBehaviorSanitizer, a bounded
# fuzz run, the core's tests cross-built for Windows and run under Wine, the native Windows
# program's window, stress and end-to-end tests under Wine, the Windows zip and MSI checked under
# Wine, the web page's tests in headless Chromium, the Debian package check, and the format and
# clang-tidy checks.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step ends by saying how long it took, so a slow stage shows in CI's log.
step_name=""
step_started=$SECONDS
step() {
    if [ -n "$step_name" ]; then
        printf '\n(%s: %d s)\n' "$step_name" $((SECONDS - step_started))
    fi
    printf '\n==> %s\n' "$*"
    step_name=$1
    step_started=$SECONDS
}

step "Installing missing packages"
scripts/install-deps.sh test

step "Development build (warnings as errors) and tests"
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev

step "Sanitizer build (ASan + UBSan) and tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

step "Fuzzing the conversions for ${KOVA_FUZZ_SECONDS:-30} s"
scripts/fuzz.sh "${KOVA_FUZZ_SECONDS:-30}"

step "Windows cross build (MinGW-w64) and core tests under Wine"
scripts/windows-tests.sh

step "Native Windows program (Win32, x64 and x86): build, window, stress and end-to-end tests under Wine"
scripts/win32-tests.sh

step "Windows packages (x64 and x86): zip and MSI, installed, started and removed under Wine"
scripts/check-windows-packages.sh

step "Web page: core compiled to WebAssembly, its tests under Node, the page in headless Chromium"
scripts/web-tests.sh

step "Debian package: build with CPack and check"
scripts/check-package.sh build/package

step "Format and clang-tidy checks"
scripts/lint.sh build/dev

step "All tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
