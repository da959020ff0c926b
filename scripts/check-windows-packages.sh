#!/usr/bin/env bash
# Builds the Windows packages (scripts/windows-packages.sh) and checks them:
#  - the program: a 64-bit GUI .exe with ASLR (high entropy), DEP, importing Windows' own DLLs only;
#  - the zip: one folder holding the program and README.txt, nothing else;
#  - the MSI, under Wine on a private X display in a throw-away prefix: a silent install puts the
#    program under Program Files, a Start-menu shortcut with the program's icon and an uninstall
#    entry; the installed program shows its window and ends when it is closed; a later version
#    replaces the installed one (one product remains), an earlier one is refused; uninstalling
#    leaves no file, folder, shortcut or registry entry of the product behind.
# Usage: scripts/check-windows-packages.sh [EXE]   (default: the windows-release preset's program)
# KOVA_WINDOW_TITLE names the main window's caption to wait for (default: the stored layout's).
set -euo pipefail
cd "$(dirname "$0")/.."

default_exe=build/windows-release/win32/kova-pb-dp.exe
exe="${1:-$default_exe}"

for tool in wixl zip unzip msiinfo wrestool strings wine wineserver Xvfb x86_64-w64-mingw32-objdump c++ cmake ninja; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

failures=0
pass() { printf '  ok    %s\n' "$*"; }
fail() {
    printf '  FAIL  %s\n' "$*"
    failures=$((failures + 1))
}
not() { ! "$@"; }
check() {  # check DESCRIPTION COMMAND...: passes when the command succeeds
    local description=$1
    shift
    if "$@"; then pass "$description"; else fail "$description"; fi
}

# Each part's heading says the seconds since the start, to keep the stage's time in view.
section() { printf '\n%s  [%d s]\n' "$*" "$SECONDS"; }

scripts/windows-packages.sh "$exe"
version=$(perl -0777 -ne 'print $1 if /project\(\s*kova-pb-dp\s+VERSION\s+([0-9.]+)/' CMakeLists.txt)
out=build/windows-packages
zip_file="$out/kova-pb-dp-$version-win64.zip"
msi="$out/kova-pb-dp-$version-x64.msi"
product_name=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductName" { print $2 }')
title="${KOVA_WINDOW_TITLE:-$(python3 -B -c 'import sys; sys.path.insert(0, "layout"); import form_model
print(form_model.read_form("layout/tform1.ui")["caption"])')}"

# A private X display (the program needs one) and a throw-away prefix with its own TMPDIR; both
# end with the script.
. scripts/wine-session.sh
work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT

section "The program ($exe)"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
has_line() { grep -Eq "$1" <<<"$headers"; }
check "64-bit (PE32+)" has_line '^Magic[[:space:]]+020b'
check "GUI subsystem" has_line '^Subsystem[[:space:]]+0+2[[:space:]]'
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    check "DllCharacteristics has $flag" has_line "^[[:space:]]+$flag\$"
done
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
# Windows' own libraries; a MinGW runtime DLL (libstdc++, libgcc_s, libwinpthread) must not appear.
windows_dll='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|ole32|oleaut32|oleacc|uxtheme|dwmapi|imm32|version|shcore|uiautomationcore|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
foreign=()
for dll in "${dlls[@]}"; do
    if ! grep -Eqi "$windows_dll" <<<"$dll"; then foreign+=("$dll"); fi
done
check "imports Windows' own DLLs only (${dlls[*]})" test "${#dlls[@]}" -gt 0 -a "${#foreign[@]}" -eq 0

section "The zip ($zip_file)"
folder="kova-pb-dp-$version-win64"
check "passes unzip's integrity test" unzip -tqq "$zip_file"
check "holds $folder/ with kova-pb-dp.exe and README.txt, nothing else" \
    test "$(unzip -Z1 "$zip_file" | sort | tr '\n' ' ')" = \
    "$folder/ $folder/README.txt $folder/kova-pb-dp.exe "
check "its kova-pb-dp.exe is the program" cmp -s <(unzip -p "$zip_file" "$folder/kova-pb-dp.exe") "$exe"
readme=$(unzip -p "$zip_file" "$folder/README.txt")
check "README.txt has Windows line ends throughout" \
    test "$(grep -c $'\r$' <<<"$readme")" -eq "$(wc -l <<<"$readme")"
check "README.txt names version $version" grep -q "$version" <<<"$readme"
check "README.txt says how to start the program" grep -q 'Double-click kova-pb-dp.exe' <<<"$readme"
check "README.txt says that the program installs and writes nothing" \
    grep -q 'installs nothing and writes nothing' <<<"$readme"

# A later version built from the same sources, for the upgrade.
later_version=$(awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }' <<<"$version")
KOVA_PACKAGE_VERSION=$later_version KOVA_PACKAGE_DIR="$work/later" scripts/windows-packages.sh "$exe" \
    >/dev/null
later_msi="$work/later/kova-pb-dp-$later_version-x64.msi"
msi_property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
section "The MSI ($msi)"
check "ProductVersion is the project's version $version" test "$(msi_property "$msi" ProductVersion)" = "$version"
check "per-machine (ALLUSERS=1)" test "$(msi_property "$msi" ALLUSERS)" = 1
check "version $later_version has the same UpgradeCode" \
    test "$(msi_property "$msi" UpgradeCode)" = "$(msi_property "$later_msi" UpgradeCode)"
check "version $later_version has a ProductCode of its own" \
    test "$(msi_property "$msi" ProductCode)" != "$(msi_property "$later_msi" ProductCode)"

section "Wine prefix"
wine_session_start

c_drive="$WINEPREFIX/drive_c"
install_dir="$c_drive/Program Files/KOVA PB-DP"
# Where Windows puts a per-machine shortcut, and where Wine 8 puts it (the user's Start menu).
common_menu="$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
user_menus=("$c_drive"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msiexec() { wine msiexec "$@" </dev/null >>"$work/msiexec.log" 2>&1; }
# "key<TAB>DisplayVersion<TAB>Publisher" of every uninstall entry named like the product.
installed_products() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk -v name="$product_name" '
        /^HKEY_/ { if (found) print key "\t" version "\t" publisher; key = $0; found = 0; version = ""; publisher = "" }
        $1 == "DisplayName" && substr($0, index($0, "REG_SZ") + 10) == name { found = 1 }
        $1 == "DisplayVersion" { version = $3 }
        $1 == "Publisher" { publisher = substr($0, index($0, "REG_SZ") + 10) }
        END { if (found) print key "\t" version "\t" publisher }'
}
shortcuts() {
    find "$common_menu" "${user_menus[@]}" -name "$product_name.lnk" 2>/dev/null
}
# Windows Installer's registry form of a GUID: the first three groups reversed, then the
# digits of each remaining byte swapped.
packed_guid() {
    local hex=${1//[\{\}-]/} packed=""
    packed+=$(rev <<<"${hex:0:8}")$(rev <<<"${hex:8:4}")$(rev <<<"${hex:12:4}")
    for ((i = 16; i < 32; i += 2)); do packed+="${hex:i+1:1}${hex:i:1}"; done
    echo "$packed"
}
# A shortcut (.lnk) holds its target as 8-bit text and its icon's place as UTF-16.
lnk_strings() { strings -n 8 "$1" && strings -n 8 -e l "$1"; }
product_key() { installed_products | head -n 1 | cut -f1; }
product_code() { product_key | sed 's/.*\\//'; }

check_installed() {  # check_installed VERSION
    local products shortcut code icon
    products=$(installed_products)
    check "one uninstall entry \"$product_name\", version $1, publisher Wendel" \
        test "$(cut -f2,3 <<<"$products")" = "$1"$'\t'"Wendel"
    check "the program is under Program Files\\KOVA PB-DP" cmp -s "$install_dir/kova-pb-dp.exe" "$exe"
    shortcut=$(shortcuts)
    check "one Start-menu shortcut \"$product_name\"" test -n "$shortcut" -a "$(wc -l <<<"$shortcut")" -eq 1
    if [ -n "$shortcut" ] && [ "${shortcut#"$common_menu"}" = "$shortcut" ]; then
        echo "        (Wine 8 put the per-machine shortcut into the user's Start menu, not All Users')"
    fi
    check "the shortcut starts the installed program" \
        grep -qF 'C:\Program Files\KOVA PB-DP\kova-pb-dp.exe' <(lnk_strings "$shortcut")
    code=$(product_code)
    icon="$c_drive/windows/Installer/$code/KovaPbDpIcon.ico"
    check "the shortcut's icon is the one Windows Installer keeps for the product" \
        grep -qF "C:\\windows\\Installer\\$code\\KovaPbDpIcon.ico" <(lnk_strings "$shortcut")
    check "the product's icon (ARPPRODUCTICON) is the program's" cmp -s "$icon" "$work/program.ico"
    check "the installed product names that icon" grep -qF \
        "ProductIcon    REG_SZ    C:\\windows\\Installer\\$code\\KovaPbDpIcon.ico" \
        <(wine reg query "HKLM\\Software\\Classes\\Installer\\Products\\$(packed_guid "$code")" 2>/dev/null)
}

check_nothing_left() {
    check "no uninstall entry left" test -z "$(installed_products)"
    check "no Program Files\\KOVA PB-DP folder left" test ! -e "$install_dir"
    check "no Start-menu shortcut left" test -z "$(shortcuts)"
    check "no product left in Windows Installer's registry" \
        test -z "$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null |
            grep -F "$product_name")"
    check "no files left in C:\\windows\\Installer" \
        test -z "$(find "$c_drive/windows/Installer" -mindepth 1 2>/dev/null)"
}

wrestool -x --type=14 "$exe" >"$work/program.ico"
section "Installing $msi silently under Wine"
check "msiexec /i /qn succeeds" msiexec /i "$msi" /qn
check_installed "$version"

# The start-up benchmarks' X11 window probe (testing/x11_probe/), built natively on its own.
build_probe() {
    cmake -S testing/x11_probe -B "$work/x11-probe" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$work/x11-probe" >/dev/null
}
build_probe
# Starts the installed program (the shortcut's target, checked above), waits for its window,
# closes it and waits for the program to end. (Wine's `start` of a .lnk returns before the
# program ends, which would leave it running into the uninstall.)
start_installed() {
    "$work/x11-probe/kova_x11_window_probe" "$title" wine 'C:\Program Files\KOVA PB-DP\kova-pb-dp.exe' \
        </dev/null >>"$work/probe.log" 2>&1
}
check "the installed program starts, shows \"$title\" and ends when closed" start_installed

section "Uninstalling"
check "msiexec /x /qn succeeds" msiexec /x "$msi" /qn
check_nothing_left

section "Upgrading $version to $later_version"
check "msiexec /i of $version succeeds" msiexec /i "$msi" /qn
check "msiexec /i of $later_version over it succeeds" msiexec /i "$later_msi" /qn
check_installed "$later_version"
check "installing $version over $later_version is refused" not msiexec /i "$msi" /qn
check "and leaves $later_version installed alone" test "$(installed_products | cut -f2)" = "$later_version"
check "msiexec /x of $later_version succeeds" msiexec /x "$later_msi" /qn
check_nothing_left

echo
echo "Windows packages checked in $SECONDS s"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; msiexec's output:" >&2
    cat "$work/msiexec.log" "$work/probe.log" 2>/dev/null >&2 || true
    exit 1
fi
