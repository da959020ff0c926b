#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Says where two builds of one release file differ: the member of a zip, tar or .deb, the table
# or summary field of an MSI, the header field of an .exe, or the lines of a text file.
# Usage: scripts/release-diff.sh FILE_A FILE_B     (exits 0 when they are identical)
set -uo pipefail
a=$1
b=$2
if cmp -s "$a" "$b"; then
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"

# Compares two unpacked trees: which files are only on one side and which differ.
compare_trees() {
    diff -rq "$work/a" "$work/b" | sed -e "s|$work/a/||g" -e "s|$work/b/||g" -e 's/^/    /'
}
# Lists of entries with their modes, owners, sizes and times: differences of metadata.
compare_listings() {
    diff <(echo "$1") <(echo "$2") | sed 's/^/    /'
}

echo "  $(basename "$a") differs ($(stat -c %s "$a") and $(stat -c %s "$b") bytes):"
case "$a" in
    *.zip)
        compare_listings "$(zipinfo -l "$a" | tail -n +2)" "$(zipinfo -l "$b" | tail -n +2)"
        unzip -q "$a" -d "$work/a" && unzip -q "$b" -d "$work/b" && compare_trees
        while read -r exe; do
            "$0" "$work/a/$exe" "$work/b/$exe"
        done < <(cd "$work/a" && find . -name '*.exe' -printf '%P\n')
        ;;
    *.msi)
        (cd "$work/a" && msidump -t -s "$a" >/dev/null) && (cd "$work/b" && msidump -t -s "$b" >/dev/null)
        compare_trees
        for side in a b; do
            msiinfo suminfo "$([ $side = a ] && echo "$a" || echo "$b")" >"$work/suminfo.$side"
        done
        compare_listings "$(cat "$work/suminfo.a")" "$(cat "$work/suminfo.b")"
        ;;
    *.deb)
        compare_listings "$(ar tv "$a")" "$(ar tv "$b")"
        for member in control.tar.gz data.tar.gz; do
            (cd "$work/a" && ar x "$a" "$member" 2>/dev/null) || continue
            (cd "$work/b" && ar x "$b" "$member" 2>/dev/null) || continue
            if ! cmp -s "$work/a/$member" "$work/b/$member"; then
                echo "    member $member:"
                compare_listings "$(tar -tvzf "$work/a/$member")" "$(tar -tvzf "$work/b/$member")"
                mkdir -p "$work/a/${member%%.*}" "$work/b/${member%%.*}"
                tar -xzf "$work/a/$member" -C "$work/a/${member%%.*}"
                tar -xzf "$work/b/$member" -C "$work/b/${member%%.*}"
                diff -rq "$work/a/${member%%.*}" "$work/b/${member%%.*}" | sed -e "s|$work/||g" -e 's/^/      /'
                cmp -s <(gzip -dc "$work/a/$member") <(gzip -dc "$work/b/$member") &&
                    echo "      (the same tar inside: the gzip header differs)"
            fi
        done
        ;;
    *.tar.gz)
        compare_listings "$(tar -tvzf "$a")" "$(tar -tvzf "$b")"
        cmp -s <(gzip -dc "$a") <(gzip -dc "$b") && echo "    (the same tar inside: the gzip header differs)"
        ;;
    *.exe)
        compare_listings "$(objdump -x "$a" 2>/dev/null | head -60)" "$(objdump -x "$b" 2>/dev/null | head -60)"
        cmp -l "$a" "$b" | head -5 | sed 's/^/    byte (offset, octal values): /'
        ;;
    *)
        diff -u "$a" "$b" | head -40 | sed 's/^/    /'
        ;;
esac
exit 1
