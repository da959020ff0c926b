#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test: the unit, widget and
# end-to-end tests, the same tests under AddressSanitizer + UndefinedBehaviorSanitizer, the
# release (scripts/release.sh) and its checks, a bounded fuzz run, the core's tests cross-built
# for Windows and run under Wine, the native Windows program's window, stress and end-to-end
# tests under Wine, the web page's tests in Chromium, WebKit and Firefox, the Debian package
# check, the release built a second time elsewhere and signed with a throwaway certificate, the
# Windows zips and MSIs checked under Wine, and the format, clang-tidy, workflow, browser
# compatibility, Python (pyflakes), licence (reuse lint) and Debian package (lintian) checks.
#
# Three long jobs run in the background at low priority, taking the processor time that the
# stages which mostly wait (tests under Xvfb, Wine and the browsers, the fuzzer's one core) leave
# unused: clang-tidy of the Linux build (with reuse lint before it) from the moment the build is
# there, clang-tidy of the Windows program once its build is there, and the second release build
# with the signing test. Their results are reported near the end, where the test command waits
# for them.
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

# Background jobs run in sessions of their own, so that an early end of this script ends them.
background_jobs=()
trap 'for job in "${background_jobs[@]}"; do kill -- "-$job" 2>/dev/null || true; done' EXIT
start_in_background() {  # start_in_background LOG COMMAND...: its pid in $!
    local log=$1
    shift
    # Where the kernel schedules by session (autogroups), a new session is a group of its own
    # that would share the processors equally with this one: it gets the lowest weight too.
    setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"' \
        background "$@" >"$log" 2>&1 &
    background_jobs+=($!)
}
finish_background() {  # finish_background PID LOG WHAT
    if ! wait "$1"; then
        cat "$2"
        echo "$3 failed (above)." >&2
        exit 1
    fi
    cat "$2"
}

step "Development build (warnings as errors) and tests"
cmake --preset dev >/dev/null
cmake --build --preset dev
# clang-tidy reads the build's compile database and generated headers, which are complete now.
echo "Starting reuse lint and clang-tidy of the Linux build in the background"
start_in_background build/lint-native.log scripts/lint.sh build/dev reuse native
lint_native_pid=$!
ctest --preset dev

step "Sanitizer build (ASan + UBSan) and tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

# The release is the commit's: with uncommitted changes a developer's run skips its stages (CI's
# checkout is always clean, and there they never skip).
release_stages=yes
if [ -n "$(git status --porcelain=v1 2>/dev/null)" ] && [ "${CI:-}" != true ]; then
    release_stages=no
fi

if [ $release_stages = yes ]; then
    step "Release: scripts/release.sh into dist/, then its checksums, files, SBOM and versions"
    scripts/release.sh
    scripts/check-release.sh dist
    echo "Starting the second release build elsewhere and the signing test in the background"
    start_in_background build/check-reproducible.log scripts/check-reproducible.sh dist
    reproducible_pid=$!
fi

# The web page's npm tools (puppeteer-core, which drives Firefox in its tests, and the browser
# compatibility check) download and unpack meanwhile, mostly waiting on the network and the disk.
echo "Installing the web page's npm tools in the background"
start_in_background build/web-tools-install.log tools/web/install.sh
web_tools_pid=$!

step "Fuzzing the conversions for ${KOVA_FUZZ_SECONDS:-30} s"
scripts/fuzz.sh "${KOVA_FUZZ_SECONDS:-30}"

step "Windows cross build (MinGW-w64) and core tests under Wine"
scripts/windows-tests.sh

step "Native Windows program (Win32, x64 and x86): build, window, stress and end-to-end tests under Wine"
scripts/win32-tests.sh
echo "Starting clang-tidy of the Windows program in the background"
start_in_background build/lint-windows.log scripts/lint.sh build/dev windows
lint_windows_pid=$!

step "Web page: core compiled to WebAssembly, its tests under Node, the page in Chromium, WebKit and Firefox"
finish_background "$web_tools_pid" build/web-tools-install.log "Installing the web page's npm tools"
scripts/web-tests.sh

if [ $release_stages = yes ]; then
    step "Debian package: the release's .deb checked, and Debian's checker (lintian) on it"
    scripts/check-package.sh "dist/$(cd dist && ls -- *.deb)"
    scripts/lint.sh build/dev lintian

    step "Reproducible and signed: the release built again elsewhere, and signed"
    finish_background "$reproducible_pid" build/check-reproducible.log "The second build or the signing test"

    step "Windows packages: the signed release's zips and MSIs, installed, started and removed under Wine"
    scripts/check-windows-packages.sh build/release-signed
else
    step "Release stages SKIPPED: the work tree has uncommitted changes; commit to run them"
fi

step "Format, clang-tidy, workflow, browser compatibility, Python and licence checks"
scripts/lint.sh build/dev format workflows web python
finish_background "$lint_windows_pid" build/lint-windows.log "clang-tidy of the Windows program"
finish_background "$lint_native_pid" build/lint-native.log "reuse lint or clang-tidy of the Linux build"

step "All tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
