#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# The one place that says how the project runs Windows programs under Wine: Debian's wine
# through scripts/wine-bin/wine (the 64-bit loader where the 32-bit one cannot run), no debug
# output, no Mono or Gecko install prompts, no menu entries written into the user's home, and a
# session of its own: a throw-away prefix with its own TMPDIR and, for programs with windows, a
# private X display (testing/x_display.py).
#
# Run as a command, it makes and ends the sessions the tests share (CTest's fixtures):
#   wine-session.sh prefix DIR     a prefix made by wineboot in DIR/prefix, its server stopped:
#                                  the template the sessions copy
#   wine-session.sh setup DIR [--from TEMPLATE_DIR] [--dpi N] [--unmanaged] [--no-display]
#                   [--arch x64|x86]
#                                  a session in DIR: its prefix copied from the template (or
#                                  made), the dpi programs get (LogPixels), windows unmanaged
#                                  (without a window manager a managed window waits about 2 s
#                                  to be withdrawn when it is destroyed), a display unless
#                                  --no-display; for x86 where Wine cannot run 32-bit programs,
#                                  a session that says so and runs nothing
#   wine-session.sh run COMMAND... COMMAND in the session $KOVA_WINE_SESSION names (without one:
#                                  in the caller's prefix); exit 77 (skipped) in a session that
#                                  cannot run its programs
#   wine-session.sh exec PROGRAM [ARGUMENT...]    run wine PROGRAM ...: the cross builds'
#                                  CMAKE_CROSSCOMPILING_EMULATOR
#   wine-session.sh cleanup DIR    ends the session's wineserver and display, removes DIR
#
# Sourced by scripts that need one session for themselves (the caller keeps set -euo pipefail):
#   wine_session_start   sets DISPLAY, WINEPREFIX, TMPDIR and creates the prefix
#   wine_set_dpi DPI     the dpi programs started afterwards get
#   wine_runs_x86        whether 32-bit programs run here: Debian's wine32 installed, and a kernel
#                        that runs 32-bit Linux programs (not one started with ia32_emulation=0)
# and the session ends, by pid and by prefix, when the script does.

wine_session_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_session_x_display=(/usr/bin/python3 -B "$wine_session_scripts/../testing/x_display.py")

# The Wine environment; with a session folder, its prefix, TMPDIR and display.
wine_environment() {  # wine_environment [DIR]
    PATH="$wine_session_scripts/wine-bin:$PATH"
    export PATH WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset WAYLAND_DISPLAY
    if [ -n "${1:-}" ]; then
        export WINEPREFIX="$1/prefix" TMPDIR="$1/tmp"
        if [ -f "$1/display" ]; then
            DISPLAY=$(cat "$1/display")
            export DISPLAY
        else
            unset DISPLAY
        fi
    fi
}

wine_set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null 2>&1
}

wine_set_unmanaged() {
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
}

wine_runs_x86() {
    /usr/lib/wine/wine --version >/dev/null 2>&1
}

# The prefix's server, kept running (-p) until the session ends; its output goes nowhere, so that
# it holds no pipe of the command that started it (CTest waits for a test's pipes to close).
wine_server_start() {
    wineserver -p </dev/null >/dev/null 2>&1
}

wine_boot() {  # wine_boot LOG: a new prefix in $WINEPREFIX, its server kept running
    local started
    started=$(date +%s)
    mkdir -p "$WINEPREFIX" "$TMPDIR"
    wine_server_start
    if ! wine wineboot --init </dev/null >"$1" 2>&1; then
        cat "$1"
        return 1
    fi
    echo "Wine prefix ready in $(($(date +%s) - started)) s${DISPLAY:+ on display $DISPLAY}"
}

wine_server_end() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# --- a session of the calling script's own ----------------------------------------------------

wine_session_start() {
    "${wine_session_x_display[@]}" start "$wine_session_dir" >/dev/null
    wine_environment "$wine_session_dir"
    wine_boot "$wine_session_dir/wineboot.log"
}

wine_session_end() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wine_server_end
    fi
    "${wine_session_x_display[@]}" stop "$wine_session_dir"
    rm -rf "$wine_session_dir"
}

if [ "${BASH_SOURCE[0]}" != "$0" ]; then
    wine_session_dir=$(mktemp -d)
    wine_environment "$wine_session_dir"
    mkdir "$TMPDIR"
    trap wine_session_end EXIT
    return 0
fi

# --- the sessions the tests share ------------------------------------------------------------
set -euo pipefail

make_template() {  # make_template DIR
    template_dir=$1
    rm -rf "$template_dir"
    mkdir -p "$template_dir"
    # Booted on a display of its own, as a session's programs see one.
    trap '"${wine_session_x_display[@]}" stop "$template_dir"' EXIT
    "${wine_session_x_display[@]}" start "$template_dir" >/dev/null
    wine_environment "$template_dir"
    wine_boot "$template_dir/wineboot.log"
    wine_server_end
    "${wine_session_x_display[@]}" stop "$template_dir"
    rm -f "$template_dir/display" "$template_dir/xvfb.pid"
    trap - EXIT
}

# A copy that shares the template's program files and libraries by hard links (a prefix is
# about 1.3 GB), with files of its own for what Wine writes in place: the registry and the
# Windows folder's .ini files.
copy_prefix() {  # copy_prefix FROM TO
    cp -al "$1" "$2"
    local file
    for file in "$1"/*.reg "$1"/drive_c/windows/*.ini; do
        [ -f "$file" ] && cp --remove-destination "$file" "$2/${file#"$1"/}"
    done
}

setup_session() {  # setup_session DIR [OPTION...]
    local dir=$1 template="" dpi=96 unmanaged=no display=yes arch=x64
    shift
    while [ $# -gt 0 ]; do
        case $1 in
            --from) template=$2; shift ;;
            --dpi) dpi=$2; shift ;;
            --unmanaged) unmanaged=yes ;;
            --no-display) display=no ;;
            --arch) arch=$2; shift ;;
            *) echo "wine-session.sh setup: unknown option $1" >&2; exit 2 ;;
        esac
        shift
    done
    cleanup_session "$dir"
    mkdir -p "$dir/tmp"
    if [ "$arch" = x86 ] && ! wine_runs_x86; then
        echo "NOT RUN: this machine's Wine cannot run 32-bit programs (wine32 missing, or a kernel" \
            "without 32-bit support); the x86 program is checked as a file only" | tee "$dir/not-run"
        return
    fi
    if [ "$display" = yes ]; then
        "${wine_session_x_display[@]}" start "$dir"
    fi
    wine_environment "$dir"
    if [ -n "$template" ]; then
        copy_prefix "$template/prefix" "$WINEPREFIX"
        wine_server_start
    else
        wine_boot "$dir/wineboot.log"
    fi
    wine_set_dpi "$dpi"
    if [ "$unmanaged" = yes ]; then
        wine_set_unmanaged
    fi
    echo "Wine session $dir: $arch, $dpi dpi, windows $([ "$unmanaged" = yes ] && echo unmanaged || echo managed)"
}

cleanup_session() {  # cleanup_session DIR
    if [ -d "$1/prefix" ]; then
        (wine_environment "$1" && wine_server_end)
    fi
    "${wine_session_x_display[@]}" stop "$1"
    rm -rf "$1"
}

run_in_session() {  # run_in_session COMMAND...
    local dir=${KOVA_WINE_SESSION:-}
    if [ -n "$dir" ] && [ -f "$dir/not-run" ]; then
        cat "$dir/not-run"
        exit 77
    fi
    wine_environment "$dir"
    exec "$@"
}

case ${1:-} in
    prefix) make_template "$2" ;;
    setup) shift; setup_session "$@" ;;
    run) shift; run_in_session "$@" ;;
    exec) shift; run_in_session wine "$@" ;;
    cleanup) cleanup_session "$2" ;;
    *) echo "usage: $0 prefix DIR | setup DIR [OPTION...] | run COMMAND... | exec PROGRAM... | cleanup DIR" >&2; exit 2 ;;
esac
