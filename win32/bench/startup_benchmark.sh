#!/usr/bin/env bash
# Start-up of the Windows program under Wine against its floor: a bare Win32 window with one edit,
# the program's manifest, compiler and static runtime (win32/bench/startup/). Launches the two in
# turn on a private Xvfb in a throw-away Wine prefix, measures from the launch until the X server
# maps the window (testing/x11_probe/, the X11 window probe the Qt start-up benchmark uses too,
# built natively on its own), closes it, and prints the medians and their ratio, the
# processor time of each, then the sizes of the program and its packages.
# Usage: win32/bench/startup_benchmark.sh [RUNS] [EXE]
#   RUNS  launches of each (default 41), after one launch of each that is not counted
#   EXE   the program (default build/windows-release/win32/kova-pb-dp.exe, built when missing)
# Not a test: the machine is shared, so run it when it is quiet and quote medians.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-41}"
default_exe=build/windows-release/win32/kova-pb-dp.exe
exe="${2:-$default_exe}"

for tool in wine wineserver Xvfb c++ cmake ninja x86_64-w64-mingw32-g++-posix; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

if [ "$exe" = "$default_exe" ]; then
    if [ ! -f build/windows-release/CMakeCache.txt ]; then
        cmake --preset windows-release >/dev/null
    fi
    cmake --build --preset windows-release --target kova-pb-dp >/dev/null
fi
bench=build/windows-startup-floor
cmake -S win32/bench/startup -B "$bench" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bench" >/dev/null
floor="$bench/bare_window.exe"
cmake -S testing/x11_probe -B build/x11-probe -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/x11-probe >/dev/null
probe=build/x11-probe/kova_x11_window_probe
program_title=$(python3 -B -c 'import sys; sys.path.insert(0, "layout"); import form_model
print(form_model.read_form("layout/tform1.ui")["caption"])')
floor_title="KOVA bare window"

# A private X display and a throw-away prefix with its own TMPDIR and a persistent Wine server,
# so that no launch pays for starting the server; all end with the script.
. scripts/wine-session.sh
work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT
if ! wine_session_start >"$wine_session_dir/start.log" 2>&1; then
    echo "Wine could not start a session: $(grep -v '^[[:space:]]*$' "$wine_session_dir/start.log" | tail -n 1)" >&2
    exit 1
fi

# "milliseconds to the mapped window, processor milliseconds" of one run.
launch() {
    "$probe" "$1" wine "$2" 2>>"$work/probe.log" </dev/null |
        awk '$1 == "mapped_ms" { mapped = $2 } $1 == "processor_ms" { cpu = $2 }
             END { print mapped, cpu }'
}
unix_to_wine() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
program_path=$(unix_to_wine "$exe")
floor_path=$(unix_to_wine "$floor")

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# The first launch of each loads the DLLs from disk; it is not counted.
launch "$program_title" "$program_path" >/dev/null
launch "$floor_title" "$floor_path" >/dev/null
program_times=()
floor_times=()
program_cpu=()
floor_cpu=()
for ((run = 1; run <= runs; run++)); do
    read -r mapped cpu < <(launch "$program_title" "$program_path")
    program_times+=("$mapped")
    program_cpu+=("$cpu")
    read -r mapped cpu < <(launch "$floor_title" "$floor_path")
    floor_times+=("$mapped")
    floor_cpu+=("$cpu")
    printf '\r%d of %d runs' "$run" "$runs" >&2
done
echo >&2
if grep -q . "$work/probe.log"; then
    cat "$work/probe.log" >&2
fi

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimum() { printf '%s\n' "$@" | sort -g | head -n 1; }
program_median=$(median "${program_times[@]}")
floor_median=$(median "${floor_times[@]}")

echo "Start-up to the mapped window under $(wine --version), $runs runs each, alternating:"
printf '  %-34s median %7.1f ms   fastest %7.1f ms\n' "program ($(basename "$exe"))" \
    "$program_median" "$(minimum "${program_times[@]}")"
printf '  %-34s median %7.1f ms   fastest %7.1f ms\n' "floor (bare window, one edit)" \
    "$floor_median" "$(minimum "${floor_times[@]}")"
# On a busy machine the medians follow the other work; the fastest runs are the least disturbed.
awk -v p="$program_median" -v f="$floor_median" -v pf="$(minimum "${program_times[@]}")" \
    -v ff="$(minimum "${floor_times[@]}")" \
    'BEGIN { printf "  ratio %.2fx of the medians, %.2fx of the fastest (goal: at most 1.10x)\n", p / f, pf / ff }'
# Processor time of the whole run (start, window, close): less sensitive to other work on the
# machine than the time to the window.
program_cpu_median=$(median "${program_cpu[@]}")
floor_cpu_median=$(median "${floor_cpu[@]}")
echo "Processor time of the program's process, start to exit (median):"
awk -v p="$program_cpu_median" -v f="$floor_cpu_median" 'BEGIN {
    printf "  program %.1f ms, floor %.1f ms, ratio %.2fx\n", p, f, p / f }'
echo "Load average before the runs: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"

KOVA_PACKAGE_DIR="$work/packages" scripts/windows-packages.sh "$exe" >/dev/null
echo "Sizes:"
size_line() { printf '  %-34s %9d bytes (%.0f KiB)\n' "$1" "$(stat -c %s "$2")" "$(($(stat -c %s "$2") * 10 / 1024))e-1"; }
size_line "$(basename "$exe") (goal: under 1 MB)" "$exe"
for package in "$work"/packages/*.zip "$work"/packages/*.msi; do
    size_line "$(basename "$package")" "$package"
done

# One line per figure with its goal, for the table of every benchmark (scripts/bench.sh).
awk -v p="$program_median" -v f="$floor_median" -v n="$runs" 'BEGIN {
    r = p / f
    printf "figure: Win32 start-up under Wine: time to the mapped window, program / bare Win32 window (median of %d) | %.2fx (%.1f / %.1f ms) | at most 1.10x | %s\n", n, r, p, f, (r <= 1.10 ? "met" : "NOT met") }'
awk -v p="$program_cpu_median" -v f="$floor_cpu_median" 'BEGIN {
    printf "figure: Win32 start-up under Wine: processor time start to exit, program / bare Win32 window | %.2fx (%.1f / %.1f ms) | none (load-independent view) | -\n", p / f, p, f }'
size=$(stat -c %s "$exe")
awk -v s="$size" -v name="$(basename "$exe")" 'BEGIN {
    printf "figure: Win32: size of %s | %.0f KiB | under 1 MB | %s\n", name, s / 1024, (s < 1000000 ? "met" : "NOT met") }'
