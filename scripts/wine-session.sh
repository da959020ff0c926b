# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the Windows program under Wine: a private Xvfb display and a
# throw-away Wine prefix with its own TMPDIR, both ended (by pid and by prefix) on exit.
#   wine_session_start   sets DISPLAY, WINEPREFIX, TMPDIR and creates the prefix
#   wine_set_dpi DPI     the dpi programs started afterwards get
#   wine_runs_x86        whether 32-bit programs run here: Debian's wine32 installed, and a kernel
#                        that runs 32-bit Linux programs (not one started with ia32_emulation=0)
# The caller keeps `set -euo pipefail`.

# Debian's wine through scripts/wine-bin/wine (the 64-bit loader where the 32-bit one cannot run).
PATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-bin:$PATH"
export PATH
wine_session_dir=$(mktemp -d)
wine_session_xvfb=
export TMPDIR="$wine_session_dir/tmp" WINEPREFIX="$wine_session_dir/prefix" WINEDEBUG=-all
# No Mono or Gecko install prompts, and no menu entries written into the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY
mkdir "$TMPDIR" "$WINEPREFIX"

wine_session_end() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [ -n "$wine_session_xvfb" ]; then
        kill "$wine_session_xvfb" 2>/dev/null || true
        wait "$wine_session_xvfb" 2>/dev/null || true
    fi
    rm -rf "$wine_session_dir"
}
trap wine_session_end EXIT

wine_session_start() {
    # Wine needs an X display to create windows; -displayfd picks a free display number.
    exec 3>"$wine_session_dir/display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset \
        >"$wine_session_dir/xvfb.log" 2>&1 &
    wine_session_xvfb=$!
    exec 3>&-
    for _ in $(seq 200); do
        [ -s "$wine_session_dir/display" ] && break
        sleep 0.1
    done
    DISPLAY=":$(head -n1 "$wine_session_dir/display")"
    export DISPLAY
    local started
    started=$(date +%s)
    wineserver -p
    if ! wine wineboot --init </dev/null >"$wine_session_dir/wineboot.log" 2>&1; then
        cat "$wine_session_dir/wineboot.log"
        return 1
    fi
    echo "Wine prefix ready in $(($(date +%s) - started)) s on display $DISPLAY"
}

wine_set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null 2>&1
}

wine_runs_x86() {
    /usr/lib/wine/wine --version >/dev/null 2>&1
}
