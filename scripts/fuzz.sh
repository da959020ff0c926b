#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the libFuzzer target with clang, ASan and UBSan and runs it for a bounded time
# (seconds, default KOVA_FUZZ_SECONDS or 30). Skips with a note when clang is not installed.
# Usage: scripts/fuzz.sh [SECONDS]
#        scripts/fuzz.sh --run FUZZER [SECONDS]   runs a fuzzer already built (the fuzz tree's
#                                                 test, label fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --run ]; then
    fuzzer=$2
    seconds="${3:-${KOVA_FUZZ_SECONDS:-30}}"
else
    seconds="${1:-${KOVA_FUZZ_SECONDS:-30}}"
    if ! command -v clang++ >/dev/null 2>&1; then
        echo "clang++ not found: fuzzing skipped (scripts/install-deps.sh test installs it)."
        exit 0
    fi
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
    fuzzer=build/fuzz/core/fuzz/kova_conversion_fuzzer
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
if ! "$fuzzer" -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" core/fuzz/corpus \
    >"$work/log" 2>&1; then
    cat "$work/log"
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
        [ -e "$crash" ] && { echo "input: $crash"; od -c "$crash" | head -20; }
    done
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
