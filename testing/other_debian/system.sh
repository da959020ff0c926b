#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Makes a Debian system of another release in a folder, with Debian's own tool (mmdebstrap) from
# the Debian archive this machine's apt uses, and keeps it there between runs: the next run on
# the same machine takes it as it is, unless what it was made from has changed or it is older
# than a month (its release has had point releases since). Tests run in copies of it
# (run_in.sh), so no test changes it.
#
# Usage: system.sh SUITE KIND FOLDER
#   SUITE   trixie (Debian 13), sid (unstable), ...
#   KIND    tests: what building the Linux program and running its own tests needs
#           (scripts/install-deps.sh qt-tests, run inside the new system);
#           clean: a bare system with apt and an X server, to install the release's package into
# Needs root (mmdebstrap, and the tests' chroot). Exit status 77 (skipped) without it, except
# in CI.
set -euo pipefail

suite=$1 kind=$2 folder=$3
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"

skip() {
    echo "$1"
    [ "${CI:-}" = true ] && exit 1
    echo "SKIPPED"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "making a Debian $suite system needs root"
command -v mmdebstrap >/dev/null || skip "mmdebstrap missing (scripts/install-deps.sh test installs it)"

# mmdebstrap mounts the host's /dev, /proc and /sys into the new system while it installs. The
# script runs in a mount namespace of its own, so that no such mount outlives it, even when it is
# stopped, and no removal of a system, here or later, can reach through one into the host's /dev.
if [ -z "${KOVA_SYSTEM_NAMESPACE:-}" ]; then
    exec unshare --mount --propagation private env KOVA_SYSTEM_NAMESPACE=1 bash "$0" "$@"
fi

# The archive this machine's own apt uses, the first Debian one its sources name.
mirror=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)\/*$/\1/p' /etc/apt/sources.list.d/*.sources \
    2>/dev/null | head -1)
if [ -z "$mirror" ]; then
    mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\(http[^ ]*\/debian\)\/\? .*/\2/p' \
        /etc/apt/sources.list 2>/dev/null | head -1)
fi
mirror=${mirror:-http://deb.debian.org/debian}

# What the system is made from: this script and, for the tests' system, the package lists.
recipe_files=("$here/system.sh")
[ "$kind" = tests ] && recipe_files+=("$source_dir/scripts/install-deps.sh")
recipe=$( (echo "$suite $kind $mirror"; cat "${recipe_files[@]}") | sha256sum | cut -d' ' -f1)

# The layers of runs in copies of it that were killed before they could remove them.
find "$(dirname "$folder")" -maxdepth 1 -name "$(basename "$folder").run.*" -mmin +720 \
    -exec rm -rf --one-file-system {} + 2>/dev/null || true

stamp="$folder/.kova-recipe"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] &&
    [ -n "$(find "$stamp" -mtime -30)" ]; then
    echo "Debian $suite ($kind) is ready in $folder, made $(date -r "$stamp" '+%F %R')"
    exit 0
fi

mkdir -p "$(dirname "$folder")"
exec 9>"$folder.lock"
flock 9
new="$folder.new"
rm -rf --one-file-system "$new"
started=$SECONDS
echo "Making Debian $suite ($kind) from $mirror in $folder"
make_system() {
    # mmdebstrap hands apt a descriptor that its hooks' shell (dash) must name by one digit:
    # none of this script's or its caller's descriptors above 2 may push it past 9. The lock
    # stays held by this script's own descriptor.
    local fd
    for fd in /proc/$BASHPID/fd/*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && eval "exec $fd>&-"
    done
    case "$kind" in
        tests)
            # The packages come from the project's own list, as a newcomer's machine gets them.
            mmdebstrap --variant=apt --include=ca-certificates "$@" "$suite" "$new" "$mirror" \
                --customize-hook="copy-in $source_dir/scripts/install-deps.sh /tmp" \
                --customize-hook='chroot "$1" bash /tmp/install-deps.sh qt-tests' \
                --customize-hook='rm -f "$1/tmp/install-deps.sh"' \
                --customize-hook='chroot "$1" apt-get clean'
            ;;
        clean)
            mmdebstrap --variant=apt --include=xvfb,xauth,xdotool "$@" "$suite" "$new" "$mirror"
            ;;
        *) echo "system.sh: no kind $kind" >&2; exit 2 ;;
    esac
}
if ! make_system 2>&1 | tee "$folder.log"; then
    # A moving suite's Release file says until when it is valid (unstable's, a week); an archive
    # that is a snapshot of Debian's keeps serving it after that. Its signature is still checked,
    # only its age is not, and the system says so in its apt configuration.
    grep -q 'Release file for .* is expired' "$folder.log" || exit 1
    echo "The archive's $suite Release file has expired (a snapshot of Debian's archive?): making the system without its age checked"
    rm -rf --one-file-system "$new"
    make_system --aptopt='Acquire::Check-Valid-Until "false"'
fi
rm -f "$folder.log"
echo "$recipe" >"$new/.kova-recipe"
rm -rf --one-file-system "$folder"
mv "$new" "$folder"
echo "Debian $suite ($kind) made in $((SECONDS - started)) s"
