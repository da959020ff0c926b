#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# In a clean system (run_in.sh, a copy of system.sh's "clean" kind): installs the release's
# Debian package with apt as a user would, with every library it depends on from the system's
# own archive, starts the program on an X server, finds its window by its caption and by the
# WM_CLASS its desktop entry names, ends it and removes the package again.
# Usage (inside the system): package_test.sh PACKAGE.deb
set -euo pipefail

deb=$1
program=/usr/bin/kova-pb-dp
caption="KOVA-Profibus-DP - write/read parameter - decimal -> HEX"
work=$(mktemp -d)
passed=0
ok() { passed=$((passed + 1)); echo "  ok    $1"; }
fail() { echo "  FAIL  $1"; [ $# -lt 2 ] || sed 's/^/        | /' "$2"; exit 1; }

echo "==> apt-get install ./$(basename "$deb") on $(. /etc/os-release && echo "$PRETTY_NAME")"
apt-get update -q >"$work/update.log" 2>&1 || fail "apt-get update" "$work/update.log"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" \
    >"$work/install.log" 2>&1 || fail "apt-get install $deb" "$work/install.log"
ok "installed with apt, with $(grep -c '^Unpacking ' "$work/install.log") packages"
# Qt's core library is libqt6core6t64 since Debian 13, libqt6core6 before.
qt=$(dpkg-query -W -f='${Version}\n' 'libqt6core6*' 2>/dev/null | grep -m1 . || true)
[ -n "$qt" ] || fail "apt installed no Qt" "$work/install.log"
ok "Qt from the system's archive: $qt"
[ -x "$program" ] || fail "no $program"
wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/de.wendel.KovaPbDp.desktop)
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"

# A private X server; it writes the display it chose to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start" "$work/xvfb.log"
export DISPLAY=":$(cat "$work/display")"

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --name "^$caption\$" 2>/dev/null | head -1) || true
[ -n "$window" ] || fail "no window captioned \"$caption\" within 20 s" "$work/program.log"
ok "started; its window \"$caption\" is up"
timeout 10 xdotool search --sync --class "^$wm_class\$" >/dev/null 2>&1 ||
    fail "the window's WM_CLASS is not $wm_class" "$work/program.log"
ok "its WM_CLASS class is the desktop entry's $wm_class"
kill "$pid"
wait "$pid" 2>/dev/null || true
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
ok "ended"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q kova-pb-dp >"$work/remove.log" 2>&1 ||
    fail "apt-get remove kova-pb-dp" "$work/remove.log"
[ ! -e "$program" ] || fail "$program is still there after apt-get remove"
ok "removed with apt; $program is gone"
echo "package on $(. /etc/os-release && echo "$VERSION_CODENAME"): $passed passed"
