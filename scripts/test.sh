#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and widget tests,
# the same tests under AddressSanitizer + UndefinedBehaviorSanitizer, and a bounded fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."

step() { printf '\n==> %s\n' "$*"; }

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

step "All tests passed"
