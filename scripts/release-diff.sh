#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Says where two builds of one release file differ: diffoscope (Debian's tool for exactly this)
# unpacks zips, tars, .deb members and programs and shows what differs inside, down to the
# header field or the lines of a text; for an MSI, which diffoscope shows only as bytes, the
# tables and summary fields (msidump, msiinfo) are compared as well.
# Usage: scripts/release-diff.sh FILE_A FILE_B     (exits 0 when they are identical)
set -uo pipefail
a=$1
b=$2
if cmp -s "$a" "$b"; then
    exit 0
fi
echo "  $(basename "$a") differs ($(stat -c %s "$a") and $(stat -c %s "$b") bytes):"
diffoscope --no-progress --text - --max-text-report-size 200000 "$a" "$b" | sed 's/^/    /'

if [[ "$a" == *.msi ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/a" "$work/b"
    (cd "$work/a" && msidump -t -s "$a" >/dev/null) && (cd "$work/b" && msidump -t -s "$b" >/dev/null)
    echo "    MSI tables:"
    diff -rq "$work/a" "$work/b" | sed -e "s|$work/a/||g" -e "s|$work/b/||g" -e 's/^/      /'
    echo "    MSI summary:"
    diff <(msiinfo suminfo "$a") <(msiinfo suminfo "$b") | sed 's/^/      /'
fi
exit 1
