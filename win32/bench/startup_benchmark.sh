#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Start-up of the Windows program under Wine against its floor: a bare Win32 window with one edit,
# the program's manifest, compiler and static runtime (win32/bench/startup/), built for the same
# architecture. Launches each build's program and floor in turn (x64, then x86 where Wine runs
# 32-bit programs), all alternating in one run, on a private Xvfb in a throw-away Wine prefix;
# measures from the launch until the X server maps the window (testing/x11_probe/, the X11
# window probe the Qt start-up benchmark uses too, built natively on its own), closes it, and
# prints the medians and their ratio, the processor time of each, then the sizes of the programs
# and their packages, and one "figure:" line per figure for scripts/bench.sh.
# Usage: win32/bench/startup_benchmark.sh [RUNS]
#   RUNS  launches of each (default 41), after one launch of each that is not counted
# The programs are the presets' (build/windows-release and build/windows-release-x86), brought
# up to date first. Not a test: the machine is shared, so run it when it is quiet and quote
# medians.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-41}"

for tool in wine wineserver Xvfb c++ cmake ninja x86_64-w64-mingw32-g++-posix \
    i686-w64-mingw32-g++-posix; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

. scripts/wine-session.sh
arches=(x64)
if wine_runs_x86; then
    arches+=(x86)
else
    echo "(x86 not measured: this machine's Wine cannot run 32-bit programs)" >&2
fi
declare -A preset=([x64]=windows-release [x86]=windows-release-x86)
declare -A toolchain=([x64]=cmake/mingw-w64-x86_64.cmake [x86]=cmake/mingw-w64-i686.cmake)
declare -A exe=() floor=()
for arch in x64 x86; do
    if [ ! -f "build/${preset[$arch]}/CMakeCache.txt" ]; then
        cmake --preset "${preset[$arch]}" >/dev/null
    fi
    cmake --build --preset "${preset[$arch]}" --target kova-pb-dp >/dev/null
    exe[$arch]="build/${preset[$arch]}/win32/kova-pb-dp.exe"
    bench="build/windows-startup-floor-$arch"
    cmake -S win32/bench/startup -B "$bench" -G Ninja --toolchain "$PWD/${toolchain[$arch]}" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$bench" >/dev/null
    floor[$arch]="$bench/bare_window.exe"
done
cmake -S testing/x11_probe -B build/x11-probe -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/x11-probe >/dev/null
probe=build/x11-probe/kova_x11_window_probe
program_title=$(python3 -B -c 'import sys; sys.path.insert(0, "layout"); import form_model
print(form_model.read_form("layout/tform1.ui")["caption"])')
floor_title="KOVA bare window"

# A private X display and a throw-away prefix with its own TMPDIR and a persistent Wine server,
# so that no launch pays for starting the server; all end with the script.
# A throw-away prefix with its own TMPDIR and a persistent Wine server, so that no launch pays
# for starting the server; all end with the script.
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
# The runs: "program x64", "floor x64", ... each with its title and path.
kinds=()
declare -A title=() path=() times=() cpu=()
for arch in "${arches[@]}"; do
    kinds+=("program $arch" "floor $arch")
    title["program $arch"]=$program_title
    title["floor $arch"]=$floor_title
    path["program $arch"]=$(unix_to_wine "${exe[$arch]}")
    path["floor $arch"]=$(unix_to_wine "${floor[$arch]}")
done

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# The first launch of each loads the DLLs from disk; it is not counted.
for kind in "${kinds[@]}"; do
    launch "${title[$kind]}" "${path[$kind]}" >/dev/null
done
for ((run = 1; run <= runs; run++)); do
    for kind in "${kinds[@]}"; do
        read -r mapped processor < <(launch "${title[$kind]}" "${path[$kind]}")
        times[$kind]+="$mapped "
        cpu[$kind]+="$processor "
    done
    printf '\r%d of %d runs' "$run" "$runs" >&2
done
echo >&2
if grep -q . "$work/probe.log"; then
    cat "$work/probe.log" >&2
fi

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimum() { printf '%s\n' "$@" | sort -g | head -n 1; }

echo "Start-up to the mapped window under $(wine --version), $runs runs each, alternating:"
figures=()
for arch in "${arches[@]}"; do
    # shellcheck disable=SC2086  # the lists of figures split on blanks
    {
        program_median=$(median ${times["program $arch"]})
        floor_median=$(median ${times["floor $arch"]})
        program_fastest=$(minimum ${times["program $arch"]})
        floor_fastest=$(minimum ${times["floor $arch"]})
        program_cpu=$(median ${cpu["program $arch"]})
        floor_cpu=$(median ${cpu["floor $arch"]})
    }
    printf '  %-34s median %7.1f ms   fastest %7.1f ms\n' "program ($arch)" \
        "$program_median" "$program_fastest"
    printf '  %-34s median %7.1f ms   fastest %7.1f ms\n' "floor ($arch, bare window, one edit)" \
        "$floor_median" "$floor_fastest"
    # On a busy machine the medians follow the other work; the fastest runs are the least
    # disturbed.
    awk -v p="$program_median" -v f="$floor_median" -v pf="$program_fastest" -v ff="$floor_fastest" \
        'BEGIN { printf "  ratio %.2fx of the medians, %.2fx of the fastest (goal: at most 1.10x)\n", p / f, pf / ff }'
    # Processor time of the whole run (start, window, close): less sensitive to other work on
    # the machine than the time to the window.
    awk -v p="$program_cpu" -v f="$floor_cpu" 'BEGIN {
        printf "  processor time, start to exit (median): program %.1f ms, floor %.1f ms, ratio %.2fx\n", p, f, p / f }'
    # One line per figure with its goal, for the table of every benchmark (scripts/bench.sh).
    figures+=("$(awk -v a="$arch" -v p="$program_median" -v f="$floor_median" -v n="$runs" 'BEGIN {
        r = p / f
        printf "figure: Win32 start-up under Wine (%s): time to the mapped window, program / bare Win32 window (median of %d) | %.2fx (%.1f / %.1f ms) | at most 1.10x | %s", a, n, r, p, f, (r <= 1.10 ? "met" : "NOT met") }')")
    figures+=("$(awk -v a="$arch" -v p="$program_cpu" -v f="$floor_cpu" 'BEGIN {
        printf "figure: Win32 start-up under Wine (%s): processor time start to exit, program / bare Win32 window | %.2fx (%.1f / %.1f ms) | none (load-independent view) | -", a, p / f, p, f }')")
done
echo "Load average before the runs: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"

KOVA_PACKAGE_DIR="$work/packages" scripts/windows-packages.sh >/dev/null
echo "Sizes:"
size_line() { printf '  %-34s %9d bytes (%.0f KiB)\n' "$1" "$(stat -c %s "$2")" "$(($(stat -c %s "$2") * 10 / 1024))e-1"; }
for arch in x64 x86; do
    size_line "kova-pb-dp.exe ($arch; goal: under 1 MB)" "${exe[$arch]}"
done
for package in "$work"/packages/*.zip "$work"/packages/*.msi; do
    size_line "$(basename "$package")" "$package"
done

for arch in x64 x86; do
    figures+=("$(awk -v a="$arch" -v s="$(stat -c %s "${exe[$arch]}")" 'BEGIN {
        printf "figure: Win32: size of kova-pb-dp.exe (%s) | %.0f KiB | under 1 MB | %s", a, s / 1024, (s < 1000000 ? "met" : "NOT met") }')")
done
printf '%s\n' "${figures[@]}"
