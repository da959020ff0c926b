#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Runs a command as root in a throw-away copy of a system that system.sh made: an overlay whose
# changes are dropped when the command ends, in mount and process namespaces of its own, so that
# every mount it needs and every process it starts (an X server, a compositor) ends with it, even
# when the command is stopped by a time-out. The project's source is mounted read-only at /src;
# FOLDER, if given, is mounted at /work for what the command writes and the host reads.
#
# Usage: run_in.sh SYSTEM [--work FOLDER] [--network] -- COMMAND [ARGUMENT...]
#   --network  the host's name servers, for apt
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
system=$1
shift
work=
network=no
while [ $# -gt 0 ]; do
    case "$1" in
        --work) work=$(cd "$2" && pwd); shift 2 ;;
        --network) network=yes; shift ;;
        --) shift; break ;;
        *) echo "run_in.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -f "$system/.kova-recipe" ] || { echo "run_in.sh: no system in $system (system.sh makes it)" >&2; exit 1; }

# The overlay's writable layer beside the system, on the same file system.
layer=$(mktemp -d "$system.run.XXXXXX")
trap 'rm -rf --one-file-system "$layer"' EXIT

# The command's environment: nothing of the host's but what the tests read.
environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
    LANG=C.UTF-8 TERM=dumb CI="${CI:-}" KOVA_TEST_PROCESSORS="${KOVA_TEST_PROCESSORS:-}"
    CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-}")

# --pid with --fork --kill-child: the command is the first process of a process namespace, and
# when it ends, or unshare is stopped, every process in that namespace ends with it. A layer
# left by a run that was killed is removed by the next system.sh.
unshare --mount --propagation private --pid --fork --kill-child \
    bash -euo pipefail -c '
        system=$1 layer=$2 source_dir=$3 work=$4 network=$5
        shift 5
        root=$layer/root
        mkdir -p "$layer/upper" "$layer/scratch" "$root"
        mount -t overlay overlay \
            -o "lowerdir=$system,upperdir=$layer/upper,workdir=$layer/scratch" "$root"
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount --make-rslave "$root/dev"
        mount --rbind /sys "$root/sys"
        mount --make-rslave "$root/sys"
        mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
        mkdir -p "$root/src" "$root/work"
        mount --bind "$source_dir" "$root/src"
        mount -o remount,bind,ro "$root/src"
        [ -z "$work" ] || mount --bind "$work" "$root/work"
        [ "$network" = no ] || cp -L /etc/resolv.conf "$root/etc/resolv.conf"
        exec chroot "$root" "$@"
    ' run_in "$system" "$layer" "$source_dir" "$work" "$network" env -i "${environment[@]}" "$@"
