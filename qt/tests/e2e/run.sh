#!/bin/sh
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Runs an end-to-end test with Debian's own Python, the one python3-pyatspi installs the
# accessibility bindings for. Exit status 77 (skipped) when it is missing, except in CI, where
# the test command has installed it. Usage: run.sh TEST-SCRIPT PROGRAM [ARGUMENTS...]
if [ ! -x /usr/bin/python3 ]; then
    echo "/usr/bin/python3 missing (scripts/install-deps.sh test installs it)"
    [ "${CI:-}" = true ] && exit 1
    echo "SKIPPED"
    exit 77
fi
# The windows' expected results are shared by the front ends' tests, and so is the reader of the
# stored layouts.
root="$(dirname "$0")/../../.."
PYTHONPATH="$root/testing:$root/layout${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH
script="$1"
shift
# A sanitizer build reports leaks when the program ends; the system libraries' are listed in
# lsan.supp.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"
export LSAN_OPTIONS
# -B: no bytecode caches written into the source tree.
exec /usr/bin/python3 -B "$(dirname "$0")/$script" "$@"
