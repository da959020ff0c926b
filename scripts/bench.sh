#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Runs every benchmark of the project and prints their figures as one table, each with its goal,
# under the date, the machine and its load average before and after:
#   core         the conversions against std::strtol/std::snprintf (core/bench/)
#   Qt           keystroke to display in-process, start-up against a bare Qt window, and the
#                decoder window's opening and keystrokes in-process (qt/bench/)
#   Win32        start-up against a bare Win32 window, keystroke to display in the converter and
#                the decoder window, and opening the decoder window against a bare window, under
#                Wine (win32/bench/)
#   web page     size, navigation in Chromium, WebKit and Firefox, key press and the decoder's
#                opening and key press in Chromium; the web app's size and, in each engine, its
#                navigation offline from its service worker against the page served with no
#                worker (web/bench/)
# A part that cannot run (a tool missing, a build failing) says so in its row; the others still
# run. Each part's whole output lands in build/bench/<part>.log, the table in build/bench/table.md.
# Not a test: the figures follow the machine's load, so run it when the machine is quiet.
# Usage: scripts/bench.sh
set -uo pipefail
cd "$(dirname "$0")/.."
out=build/bench
mkdir -p "$out"
rows="$out/rows"
: >"$rows"

load() { cut -d' ' -f1-3 /proc/loadavg; }
started=$(date -u '+%Y-%m-%d %H:%M UTC')
load_before=$(load)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)

core_benchmark() {
    cmake --preset release -DKOVA_BUILD_BENCHMARKS=ON >/dev/null &&
        cmake --build --preset release --target kova_core_benchmark >/dev/null &&
        build/release/core/bench/kova_core_benchmark
}

qt_keystroke_benchmark() {
    cmake --preset release -DKOVA_BUILD_QT=ON -DKOVA_BUILD_BENCHMARKS=ON >/dev/null &&
        cmake --build --preset release --target kova_keystroke_benchmark >/dev/null &&
        build/release/qt/bench/kova_keystroke_benchmark
}

qt_decoder_benchmark() {
    cmake --preset release -DKOVA_BUILD_QT=ON -DKOVA_BUILD_BENCHMARKS=ON >/dev/null &&
        cmake --build --preset release --target kova_decoder_benchmark >/dev/null &&
        build/release/qt/bench/kova_decoder_benchmark
}

# Runs one part, keeps its output and adds its "figure:" lines (what | measured | goal | met) to
# the table, or one row saying why it gave none.
part() {
    local name=$1 log="$out/$1.log"
    shift
    printf '==> %s (%s) ... ' "$name" "$log" >&2
    local began=$SECONDS
    if "$@" </dev/null >"$log" 2>&1; then
        if grep -q '^figure: ' "$log"; then
            sed -n 's/^figure: //p' "$log" >>"$rows"
        else
            echo "$name | no figures printed (see $log) | - | not run" >>"$rows"
        fi
    else
        local status=$?
        # The last line a failing part printed says why, e.g. which tool is missing.
        local why
        why=$(grep -v '^[[:space:]]*$' "$log" | tail -n 1 | tr '|' '/' | cut -c1-160)
        echo "$name | not run: ${why:-exit status $status} (see $log) | - | not run" >>"$rows"
    fi
    printf '%d s\n' $((SECONDS - began)) >&2
}

part core core_benchmark
part qt-keystroke qt_keystroke_benchmark
part qt-startup bash qt/bench/startup_benchmark.sh 41
part qt-decoder qt_decoder_benchmark
part win32-startup bash win32/bench/startup_benchmark.sh 41
part win32-keystroke bash win32/bench/keystroke_benchmark.sh
part web bash scripts/web-bench.sh

{
    echo "Benchmarks of $(git describe --always --dirty 2>/dev/null || echo 'this tree'), $started,"
    echo "on $(nproc) x ${cpu:-unknown processor}; load average (1, 5, 15 min) $load_before before, $(load) after."
    echo
    echo "| Figure | Measured | Goal | Met |"
    echo "|---|---|---|---|"
    awk -F' [|] ' '{ printf "| %s | %s | %s | %s |\n", $1, $2, $3, $4 }' "$rows"
} >"$out/table.md"
echo
cat "$out/table.md"
