#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Checks the built program as Windows will load it: one file for the GUI subsystem and the
# expected processor (x64 or x86), importing only Windows' own DLLs and only functions that
# Windows 7 SP1 has (windows7_imports.txt lists each with the first Windows that has it), with
# ASLR (high entropy on x64) and DEP on, and carrying its manifest (every Windows from 7 to 11,
# its processor architecture), icon and version information (names, copyright and licence).
# Usage: check_executable.sh kova-pb-dp.exe x64|x86
set -euo pipefail
exe="$1"
arch="$2"
here=$(dirname "$0")
objdump=x86_64-w64-mingw32-objdump  # reads PE32 as well as PE32+
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

case "$arch" in
    x64) magic=020b manifest_arch=amd64 flags=(HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT) ;;
    x86) magic=010b manifest_arch=x86 flags=(DYNAMIC_BASE NX_COMPAT) ;;
    *) echo "usage: $0 EXE x64|x86" >&2; exit 2 ;;
esac

headers=$("$objdump" -p "$exe")
grep -Eq "^Magic[[:space:]]+$magic" <<<"$headers" || fail "not a $arch program (PE magic $magic)"
grep -q 'Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a GUI subsystem program"
for flag in "${flags[@]}"; do
    grep -qw "$flag" <<<"$headers" || fail "DllCharacteristics lacks $flag"
done

# Every imported function, as "DLL FUNCTION" (DLL names in capitals: the import libraries spell
# them either way), against the list of what Windows 7 SP1 has: one line per import that the
# list lacks or that needs a later Windows (an import by ordinal alone, "<none>", is never listed).
mapfile -t imports < <(awk '/DLL Name:/ { dll = toupper($3); next }
    /^\t[0-9a-f]+\t +[0-9]+ +[^ ]/ { print dll, $NF }' <<<"$headers")
[ "${#imports[@]}" -gt 0 ] || fail "no imports found"
windows7=6.1
while IFS= read -r problem; do
    fail "$problem"
done < <(printf '%s\n' "${imports[@]}" | awk -v windows7="$windows7" '
    # Version numbers compared part by part: 10.0.14393 is later than 6.1.
    function later(a, b,    x, y, n, i) {
        n = split(a, x, "."); split(b, y, ".")
        for (i = 1; i <= n || i in y; i++) {
            if (x[i] + 0 != y[i] + 0) return x[i] + 0 > y[i] + 0
        }
        return 0
    }
    FILENAME != "-" { if ($0 !~ /^[[:space:]]*(#|$)/) first[$1 " " $2] = $3; next }
    !(($1 " " $2) in first) {
        print "imports " $0 ", which windows7_imports.txt does not list (add it with its first Windows)"
        next
    }
    later(first[$1 " " $2], windows7) {
        print "imports " $0 ", which needs Windows " first[$1 " " $2] " (Windows 7 SP1 is " windows7 ")"
    }' "$here/windows7_imports.txt" -)
mapfile -t dlls < <(printf '%s\n' "${imports[@]%% *}" | sort -u)

# Resources, read back with icoutils' wrestool.
manifest=$(wrestool --extract --type=24 --raw "$exe")
for setting in 'Microsoft.Windows.Common-Controls' 'version="6.0.0.0"' '>true/pm</dpiAware>' \
    '>PerMonitorV2, PerMonitor</dpiAwareness>' 'level="asInvoker"' \
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' \
    '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
    grep -qF "$setting" <<<"$manifest" || fail "manifest lacks $setting"
done
# The program's own identity names its architecture; Common Controls' any ("*").
program_arch=$(tr '\n' ' ' <<<"$manifest" |
    sed -n 's/.*name="Wendel.KovaPbDp"[^>]*processorArchitecture="\([^"]*\)".*/\1/p')
[ "$program_arch" = "$manifest_arch" ] ||
    fail "manifest's processorArchitecture is '$program_arch', not $manifest_arch"
icon=$(mktemp)
trap 'rm -f "$icon"' EXIT
wrestool --extract --type=14 "$exe" >"$icon"
icon_sizes=$(icotool --list "$icon" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$icon_sizes" = "16 24 32 48 64 128 256 " ] || fail "icon sizes are '$icon_sizes'"
version=$(wrestool --extract --type=16 --raw "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' ' ')
grep -q 'ProductName *Wendel_KOVA-PB-DP_engl' <<<"$version" || fail "version information lacks the product name"
grep -q 'FileDescription *Wendel_KOVA-PB-DP_engl' <<<"$version" || fail "version information lacks the description"
grep -q 'LegalCopyright *Copyright (c) 2026 the kova-pb-dp authors. MIT licence.' <<<"$version" ||
    fail "version information lacks the copyright and licence (LegalCopyright)"

if [ "$failures" -ne 0 ]; then
    echo "$exe ($arch): $failures check(s) failed" >&2
    exit 1
fi
echo "$exe ($arch): $(stat -c %s "$exe") bytes, ${#imports[@]} functions from ${dlls[*]}, all in" \
    "Windows 7 SP1; manifest ($manifest_arch, Windows 7 to 11), icon (${icon_sizes% } px) and" \
    "version checked"
