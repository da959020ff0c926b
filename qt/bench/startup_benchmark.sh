#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the program, the toolkit's floor program and the start-up benchmark, which measures
# through the X11 window probe of testing/x11_probe/ (release preset), then
# launches program and floor in turn under Xvfb and prints the median time to a mapped window,
# the peak resident memory of each and the ratios. Usage: qt/bench/startup_benchmark.sh [RUNS] [PROGRAM]
#   RUNS     launches of each (default 41), alternating, after one launch of each not counted
#   PROGRAM  another build of the program to measure against the floor (default: the release build)
# Not a test: the machine is shared, so run it when it is quiet and quote medians.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-41}"
program="${2:-}"

for tool in Xvfb dbus-daemon; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

cmake --preset release -DKOVA_BUILD_QT=ON -DKOVA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release -j 2 --target kova-pb-dp kova_startup_floor kova_startup_benchmark \
    >/dev/null
bin=build/release/qt
program="${program:-$bin/kova-pb-dp}"

work=$(mktemp -d)
pids=()
cleanup() {
    # Newest first, each by the process id this script got when starting it.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Waits until a file holds a first line, which a starting server writes when it is ready.
first_line() {
    for _ in $(seq 500); do
        if [ -s "$1" ]; then
            head -n 1 "$1"
            return 0
        fi
        sleep 0.01
    done
    echo "no answer in $1" >&2
    return 1
}

# -noreset: without it Xvfb resets whenever its last client leaves, between two launches.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
pids+=($!)
display=":$(first_line "$work/display")"

# A desktop session has a session bus, which the toolkit's accessibility bridge connects to;
# without one the bus library would try to launch one through X.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
pids+=($!)
bus=$(first_line "$work/bus")

mkdir -p "$work"/{runtime,config,cache,data}
chmod 700 "$work/runtime"
echo "Load average before the runs: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u QT_ACCESSIBILITY -u XDG_CURRENT_DESKTOP \
    -u DESKTOP_SESSION -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE \
    DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$bus" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" GSETTINGS_BACKEND=memory \
    "$bin/bench/kova_startup_benchmark" "$runs" "$program" "$bin/bench/kova_startup_floor"
echo "Load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
