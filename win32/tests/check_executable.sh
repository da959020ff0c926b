#!/usr/bin/env bash
# Checks the built program as Windows will load it: one file for the GUI subsystem importing
# only Windows' own DLLs, with ASLR (64-bit, high entropy) and DEP on, and carrying its manifest,
# icon and version information. Usage: check_executable.sh kova-pb-dp.exe
set -euo pipefail
exe="$1"
objdump=x86_64-w64-mingw32-objdump
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

headers=$("$objdump" -p "$exe")
grep -q 'Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a GUI subsystem program"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -qw "$flag" <<<"$headers" || fail "DllCharacteristics lacks $flag"
done
# The DLLs every Windows installation has; no compiler runtime beside the program.
allowed='^(KERNEL32|USER32|GDI32|COMCTL32|ole32|SHELL32|msvcrt)\.dll$'
mapfile -t imports < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ "${#imports[@]}" -gt 0 ] || fail "no imports found"
for dll in "${imports[@]}"; do
    grep -Eq "$allowed" <<<"$dll" || fail "imports $dll, which Windows does not bring"
done

# Resources, read back with icoutils' wrestool.
manifest=$(wrestool --extract --type=24 --raw "$exe")
for setting in 'Microsoft.Windows.Common-Controls' 'version="6.0.0.0"' '>true/pm</dpiAware>' \
    '>PerMonitorV2, PerMonitor</dpiAwareness>' 'level="asInvoker"'; do
    grep -qF "$setting" <<<"$manifest" || fail "manifest lacks $setting"
done
icon=$(mktemp)
trap 'rm -f "$icon"' EXIT
wrestool --extract --type=14 "$exe" >"$icon"
icon_sizes=$(icotool --list "$icon" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$icon_sizes" = "16 24 32 48 64 128 256 " ] || fail "icon sizes are '$icon_sizes'"
version=$(wrestool --extract --type=16 --raw "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]' ' ')
grep -q 'ProductName *Wendel_KOVA-PB-DP_engl' <<<"$version" || fail "version information lacks the product name"
grep -q 'FileDescription *Wendel_KOVA-PB-DP_engl' <<<"$version" || fail "version information lacks the description"

size=$(stat -c %s "$exe")
echo "$exe: $size bytes, imports ${imports[*]}; manifest, icon ($icon_sizes px) and version checked"
[ "$failures" -eq 0 ]
