#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the Windows packages for x64 and x86 (scripts/windows-packages.sh) and checks them:
#  - each program: scripts' check of the .exe (win32/tests/check_executable.sh: its architecture,
#    ASLR/DEP, Windows' own DLLs and Windows 7 SP1 functions only, manifest, icon, version);
#  - each zip: one folder holding the program, README.txt, LICENSE.txt and
#    THIRD-PARTY-NOTICES.txt, nothing else;
#  - each MSI, under Wine on a private X display in one throw-away prefix: a silent install puts
#    the program under Program Files (x86: "Program Files (x86)"), a Start-menu shortcut with
#    the program's icon and an uninstall entry in the registry view the package writes (x86: the
#    32-bit view); the installed program shows its window and ends when it is closed; a later
#    version replaces the installed one (one product remains), an earlier one is refused;
#    uninstalling leaves no file, folder, shortcut or registry entry of the product behind;
#  - the two side by side: each replaces only its own architecture's versions.
# The x86 program is started only where Wine runs 32-bit programs (wine32 on a kernel that runs
# 32-bit programs); elsewhere that check is reported as not run.
# Usage: scripts/check-windows-packages.sh [DIR | x64|x86 [EXE]]
#   default both architectures, built into build/windows-packages from their presets' programs;
#   DIR: the packages a release holds (scripts/release.sh's dist/, signed or not), checked as they
#   are, each architecture whose zip and MSI are there (the program is the zip's);
#   x64 or x86: that architecture only; EXE: that program (a signed one, say) packed and checked
# KOVA_WINDOW_TITLE names the main window's caption to wait for (default: the stored layout's).
set -euo pipefail
cd "$(dirname "$0")/.."

arches=()
given_exe=""
release_dir=""
if [ "$#" -eq 1 ] && [ -d "$1" ]; then
    release_dir=$1
else
    for argument in "$@"; do
        case "$argument" in
            x64 | x86) arches+=("$argument") ;;
            *) given_exe=$argument ;;
        esac
    done
    if [ "${#arches[@]}" -gt 1 ] || { [ -n "$given_exe" ] && [ "${#arches[@]}" -ne 1 ]; }; then
        echo "usage: $0 [DIR | x64|x86 [EXE]]" >&2
        exit 2
    fi
    [ "${#arches[@]}" -gt 0 ] || arches=(x64 x86)
fi

for tool in wixl zip unzip msiinfo wrestool icotool strings wine wineserver Xvfb x86_64-w64-mingw32-objdump \
    c++ cmake ninja; do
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

# The packages: built into build/windows-packages, or a release's as they are. A later version
# of each program goes into a folder of its own, for the upgrade.
version=$(scripts/project-version.sh)
later_version=$(awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }' <<<"$version")
declare -A zip_suffix=([x64]=win64 [x86]=win32)
work=$(mktemp -d)
declare -A program=([x64]=build/windows-release/win32/kova-pb-dp.exe
    [x86]=build/windows-release-x86/win32/kova-pb-dp.exe)
if [ -n "$release_dir" ]; then
    out=$release_dir
    for arch in x64 x86; do
        folder="kova-pb-dp-$version-${zip_suffix[$arch]}"
        if [ -f "$out/$folder.zip" ] || [ -f "$out/kova-pb-dp-$version-$arch.msi" ]; then
            arches+=("$arch")
            mkdir -p "$work/$arch"
            program[$arch]="$work/$arch/kova-pb-dp.exe"
            unzip -p "$out/$folder.zip" "$folder/kova-pb-dp.exe" >"${program[$arch]}" || true
            # Its notices beside it, for the later version packed from it below.
            unzip -p "$out/$folder.zip" "$folder/THIRD-PARTY-NOTICES.txt" >"$work/$arch/THIRD-PARTY-NOTICES.txt" || true
        fi
    done
    if [ "${#arches[@]}" -eq 0 ]; then
        echo "No Windows packages of $version in $out." >&2
        rm -rf "$work"
        exit 1
    fi
else
    out=build/windows-packages
    if [ -n "$given_exe" ]; then
        program[${arches[0]}]=$given_exe
    fi
    for arch in "${arches[@]}"; do
        scripts/windows-packages.sh "$arch" ${given_exe:+"$given_exe"}
    done
fi
for arch in "${arches[@]}"; do
    KOVA_PACKAGE_VERSION=$later_version KOVA_PACKAGE_DIR="$work/later" \
        scripts/windows-packages.sh "$arch" "${program[$arch]}" >/dev/null
done
title="${KOVA_WINDOW_TITLE:-$(python3 -B -c 'import sys; sys.path.insert(0, "layout"); import form_model
print(form_model.read_form("layout/tform1.ui")["caption"])')}"

declare -A program_files=([x64]="Program Files" [x86]="Program Files (x86)")
# The registry view each package writes its uninstall entry in.
declare -A view=([x64]=/reg:64 [x86]=/reg:32)
msi_of() { echo "$out/kova-pb-dp-$version-$1.msi"; }
later_msi_of() { echo "$work/later/kova-pb-dp-$later_version-$1.msi"; }
msi_property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
declare -A product_name=()
for arch in "${arches[@]}"; do
    product_name[$arch]=$(msi_property "$(msi_of "$arch")" ProductName)
done

# A private X display (the program needs one) and a throw-away prefix with its own TMPDIR; both
# end with the script.
. scripts/wine-session.sh
trap 'wine_session_end; rm -rf "$work"' EXIT

for arch in "${arches[@]}"; do
    exe=${program[$arch]}
    section "The program ($exe)"
    check "checked as a Windows 7 SP1 to 11 $arch program" \
        win32/tests/check_executable.sh "$exe" "$arch"

    zip_file="$out/kova-pb-dp-$version-${zip_suffix[$arch]}.zip"
    section "The zip ($zip_file)"
    folder="kova-pb-dp-$version-${zip_suffix[$arch]}"
    check "passes unzip's integrity test" unzip -tqq "$zip_file"
    check "holds $folder/ with kova-pb-dp.exe, README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt, nothing else" \
        test "$(unzip -Z1 "$zip_file" | LC_ALL=C sort | tr '\n' ' ')" = \
        "$folder/ $folder/LICENSE.txt $folder/README.txt $folder/THIRD-PARTY-NOTICES.txt $folder/kova-pb-dp.exe "
    if [ -z "$release_dir" ]; then
        check "its kova-pb-dp.exe is the program" \
            cmp -s <(unzip -p "$zip_file" "$folder/kova-pb-dp.exe") "$exe"
    fi
    readme=$(unzip -p "$zip_file" "$folder/README.txt")
    check "README.txt has Windows line ends throughout" \
        test "$(grep -c $'\r$' <<<"$readme")" -eq "$(wc -l <<<"$readme")"
    check "README.txt names version $version" grep -q "$version" <<<"$readme"
    check "README.txt says how to start the program" grep -q 'Double-click kova-pb-dp.exe' <<<"$readme"
    check "README.txt says that the program installs and writes nothing" \
        grep -q 'installs nothing and writes nothing' <<<"$readme"
    check "README.txt names this architecture's installer, no other" \
        test "$(grep -o 'kova-pb-dp-[0-9.]*-x[0-9]*\.msi' <<<"$readme" | sort -u)" \
        = "kova-pb-dp-$version-$arch.msi"
    check "README.txt says how to open the decoder window" grep -q 'HEX -> decimal\.\.\.' <<<"$readme"

    msi=$(msi_of "$arch")
    later_msi=$(later_msi_of "$arch")
    section "The MSI ($msi)"
    check "ProductVersion is the project's version $version" test "$(msi_property "$msi" ProductVersion)" = "$version"
    check "per-machine (ALLUSERS=1)" test "$(msi_property "$msi" ALLUSERS)" = 1
    check "for $arch (Template ${arch/x86/Intel};1033)" \
        grep -qx "Template: ${arch/x86/Intel};1033" <(msiinfo suminfo "$msi")
    check "version $later_version has the same UpgradeCode" \
        test "$(msi_property "$msi" UpgradeCode)" = "$(msi_property "$later_msi" UpgradeCode)"
    check "version $later_version has a ProductCode of its own" \
        test "$(msi_property "$msi" ProductCode)" != "$(msi_property "$later_msi" ProductCode)"
done
if [ "${#arches[@]}" -eq 2 ]; then
    check "x64 and x86 have UpgradeCodes of their own" \
        test "$(msi_property "$(msi_of x64)" UpgradeCode)" != "$(msi_property "$(msi_of x86)" UpgradeCode)"
fi

section "Wine prefix"
wine_session_start

c_drive="$WINEPREFIX/drive_c"
# Where Windows puts a per-machine shortcut, and where Wine 8 puts it (the user's Start menu).
common_menu="$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
user_menus=("$c_drive"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msiexec() { wine msiexec "$@" </dev/null >>"$work/msiexec.log" 2>&1; }
# "key<TAB>DisplayVersion<TAB>Publisher" of every uninstall entry named like ARCH's product, in
# a registry view: with 32-bit Wine installed, `wine reg` may show the 32-bit one unless asked.
installed_products() {  # installed_products ARCH [VIEW]   (default: the view ARCH's package writes)
    wine reg query "$uninstall_key" /s "${2:-${view[$1]}}" 2>/dev/null | tr -d '\r' |
        awk -v name="${product_name[$1]}" '
        /^HKEY_/ { if (found) print key "\t" version "\t" publisher; key = $0; found = 0; version = ""; publisher = "" }
        $1 == "DisplayName" && substr($0, index($0, "REG_SZ") + 10) == name { found = 1 }
        $1 == "DisplayVersion" { version = $3 }
        $1 == "Publisher" { publisher = substr($0, index($0, "REG_SZ") + 10) }
        END { if (found) print key "\t" version "\t" publisher }'
}
shortcuts() {  # shortcuts ARCH
    find "$common_menu" "${user_menus[@]}" -name "${product_name[$1]}.lnk" 2>/dev/null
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
product_code() { installed_products "$1" | head -n 1 | cut -f1 | sed 's/.*\\//'; }

check_installed() {  # check_installed ARCH VERSION
    local arch=$1 products shortcut code icon install_dir
    install_dir="$c_drive/${program_files[$arch]}/KOVA PB-DP"
    products=$(installed_products "$arch")
    check "one uninstall entry \"${product_name[$arch]}\" (${view[$arch]}), version $2, publisher Wendel" \
        test "$(cut -f2,3 <<<"$products")" = "$2"$'\t'"Wendel"
    check "the program is under ${program_files[$arch]}\\KOVA PB-DP" \
        cmp -s "$install_dir/kova-pb-dp.exe" "${program[$arch]}"
    check "LICENSE.txt and THIRD-PARTY-NOTICES.txt are beside it" \
        test -s "$install_dir/LICENSE.txt" -a -s "$install_dir/THIRD-PARTY-NOTICES.txt"
    shortcut=$(shortcuts "$arch")
    check "one Start-menu shortcut \"${product_name[$arch]}\"" \
        test -n "$shortcut" -a "$(wc -l <<<"$shortcut")" -eq 1
    if [ -n "$shortcut" ] && [ "${shortcut#"$common_menu"}" = "$shortcut" ]; then
        echo "        (Wine 8 put the per-machine shortcut into the user's Start menu, not All Users')"
    fi
    check "the shortcut starts the installed program" \
        grep -qF "C:\\${program_files[$arch]}\\KOVA PB-DP\\kova-pb-dp.exe" <(lnk_strings "$shortcut")
    code=$(product_code "$arch")
    icon="$c_drive/windows/Installer/$code/KovaPbDpIcon.ico"
    check "the shortcut's icon is the one Windows Installer keeps for the product" \
        grep -qF "C:\\windows\\Installer\\$code\\KovaPbDpIcon.ico" <(lnk_strings "$shortcut")
    check "the product's icon (ARPPRODUCTICON) is the program's" cmp -s "$icon" "$work/program.ico"
    check "the installed product names that icon" grep -qF \
        "ProductIcon    REG_SZ    C:\\windows\\Installer\\$code\\KovaPbDpIcon.ico" \
        <(wine reg query "HKLM\\Software\\Classes\\Installer\\Products\\$(packed_guid "$code")" /reg:64 2>/dev/null)
}

check_nothing_left() {  # check_nothing_left ARCH
    local arch=$1
    check "no uninstall entry left" test -z "$(installed_products "$arch")"
    check "no ${program_files[$arch]}\\KOVA PB-DP folder left" \
        test ! -e "$c_drive/${program_files[$arch]}/KOVA PB-DP"
    check "no Start-menu shortcut left" test -z "$(shortcuts "$arch")"
    check "no product left in Windows Installer's registry" \
        test -z "$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s /reg:64 2>/dev/null |
            grep -F "${product_name[$arch]}")"
    check "no files left in C:\\windows\\Installer" \
        test -z "$(find "$c_drive/windows/Installer" -mindepth 1 2>/dev/null)"
}

# The start-up benchmarks' X11 window probe (testing/x11_probe/), built natively on its own.
cmake -S testing/x11_probe -B "$work/x11-probe" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/x11-probe" >/dev/null
# Starts the installed program (the shortcut's target, checked above), waits for its window,
# closes it and waits for the program to end. (Wine's `start` of a .lnk returns before the
# program ends, which would leave it running into the uninstall.)
start_installed() {  # start_installed ARCH
    "$work/x11-probe/kova_x11_window_probe" "$title" wine "C:\\${program_files[$1]}\\KOVA PB-DP\\kova-pb-dp.exe" \
        </dev/null >>"$work/probe.log" 2>&1
}

for arch in "${arches[@]}"; do
    msi=$(msi_of "$arch")
    later_msi=$(later_msi_of "$arch")
    wrestool -x --type=14 "${program[$arch]}" >"$work/program.ico"
    section "Installing $msi silently under Wine"
    check "msiexec /i /qn succeeds" msiexec /i "$msi" /qn
    check_installed "$arch" "$version"
    if [ "$arch" = x64 ] || wine_runs_x86; then
        check "the installed program starts, shows \"$title\" and ends when closed" start_installed "$arch"
    else
        echo "  NOT RUN  starting the installed x86 program: this machine's Wine cannot run 32-bit programs"
    fi

    section "Uninstalling ($arch)"
    check "msiexec /x /qn succeeds" msiexec /x "$msi" /qn
    check_nothing_left "$arch"

    section "Upgrading $version to $later_version ($arch)"
    check "msiexec /i of $version succeeds" msiexec /i "$msi" /qn
    check "msiexec /i of $later_version over it succeeds" msiexec /i "$later_msi" /qn
    check_installed "$arch" "$later_version"
    check "installing $version over $later_version is refused" not msiexec /i "$msi" /qn
    check "and leaves $later_version installed alone" \
        test "$(installed_products "$arch" | cut -f2)" = "$later_version"
    check "msiexec /x of $later_version succeeds" msiexec /x "$later_msi" /qn
    check_nothing_left "$arch"
done

if [ "${#arches[@]}" -eq 2 ]; then
    section "x64 $version and x86 $later_version side by side"
    check "msiexec /i of x64 $version succeeds" msiexec /i "$(msi_of x64)" /qn
    check "msiexec /i of x86 $later_version succeeds" msiexec /i "$(later_msi_of x86)" /qn
    check "x64 $version stays installed" test "$(installed_products x64 | cut -f2)" = "$version"
    check "x86 $later_version is installed" test "$(installed_products x86 | cut -f2)" = "$later_version"
    check "the x64 entry is in the 64-bit registry view only" test -z "$(installed_products x64 /reg:32)"
    check "the x86 entry is in the 32-bit registry view only" test -z "$(installed_products x86 /reg:64)"
    check "msiexec /x of both succeeds" \
        eval 'msiexec /x "$(msi_of x64)" /qn && msiexec /x "$(later_msi_of x86)" /qn'
    check_nothing_left x64
    check_nothing_left x86
fi

echo
echo "Windows packages checked in $SECONDS s"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; msiexec's output:" >&2
    cat "$work/msiexec.log" "$work/probe.log" 2>/dev/null >&2 || true
    exit 1
fi
