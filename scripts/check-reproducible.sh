#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Checks that a release is reproducible and that its signing works, against a release folder
# already built from this checkout's commit by scripts/release.sh (default dist/):
#   1. a second clone of the commit, in another folder, under another time zone, umask and
#      locale and at a later time, builds the release again: every file must have the same bytes;
#      on a difference scripts/release-diff.sh names the member or field that differs;
#   2. signing, with a throwaway certificate authority and code-signing certificate made here:
#      the second clone builds a signed release; every .exe (in each zip) and every .msi verifies
#      against that authority's root and fails against another root; the certificate's password
#      never shows on a command line, in the output or in the files; and the unsigned release
#      with the signatures moved over (KOVA_SIGNATURES_FROM) gives the signed files byte for byte.
# The signed release is left in build/release-signed/ for scripts/check-windows-packages.sh.
# Usage: scripts/check-reproducible.sh [DIST]        every step, in a throw-away folder
#        scripts/check-reproducible.sh STEP WORK [DIST]   one step, in the folder WORK that the
#            steps share, in this order: rebuild (the second build; needs no DIST yet), compare,
#            sign, move (the signatures moved onto this checkout's rebuild). CTest runs them as
#            tests of their own, the rebuild beside scripts/release.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
commit=$(git rev-parse HEAD)

failures=0
pass() { printf '  ok    %s\n' "$*"; }
fail() {
    printf '  FAIL  %s\n' "$*"
    failures=$((failures + 1))
}
section() { printf '\n%s  [%d s]\n' "$*" "$SECONDS"; }

# Every file of two release folders, identical; says where not.
compare_releases() {  # compare_releases WHAT DIR_A DIR_B
    local what=$1 a=$2 b=$3 names identical=0 total=0
    names=$( (cd "$a" && ls; cd "$b" && ls) | sort -u)
    for name in $names; do
        total=$((total + 1))
        if [ ! -f "$a/$name" ] || [ ! -f "$b/$name" ]; then
            fail "$what: $name is in only one of the two"
        elif scripts/release-diff.sh "$a/$name" "$b/$name"; then
            identical=$((identical + 1))
        else
            fail "$what: $name differs (above)"
        fi
    done
    if [ "$identical" -eq "$total" ]; then
        pass "$what: all $total files identical"
    else
        echo "  $what: $identical of $total files identical"
    fi
}

rebuild() {
    section "1. The release built again elsewhere: TZ=America/Los_Angeles, umask 077, LANG=de_DE.UTF-8"
    rm -rf "$work/elsewhere"
    (umask 077 && git clone -q --no-hardlinks "$root" "$clone" && git -C "$clone" checkout -q "$commit")
    local started=$SECONDS
    if (cd "$clone" && umask 077 && env TZ=America/Los_Angeles LANG=de_DE.UTF-8 LC_ALL= \
        bash scripts/release.sh) >"$work/rebuild.log" 2>&1; then
        pass "the second build ($((SECONDS - started)) s)"
    else
        tail -30 "$work/rebuild.log"
        fail "the second build"
    fi
}

compare() {
    section "1. The release built again elsewhere, file by file"
    if [ -f "$clone/dist/SHA256SUMS" ]; then
        compare_releases "rebuild" "$dist" "$clone/dist"
    else
        fail "the second build left no release in $clone/dist"
    fi
}

sign() {
    section "2. Signing with a throwaway certificate"
    ca="$work/ca"
    rm -rf "$ca" "$work/shim" "$work/unzipped" "$work/osslsigncode-command-lines"
    mkdir -m 700 "$ca"
    # A root, a code-signing certificate it issues, and an unrelated root that must not verify.
    openssl_quiet() { openssl "$@" 2>>"$ca/openssl.log"; }
    for name in root other-root; do
        openssl_quiet req -x509 -newkey rsa:2048 -nodes -keyout "$ca/$name.key" -out "$ca/$name.pem" \
            -days 3 -subj "/CN=KOVA release test $name" \
            -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
    done
    openssl_quiet req -newkey rsa:2048 -nodes -keyout "$ca/signer.key" -out "$ca/signer.csr" \
        -subj "/CN=KOVA release test signer"
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,codeSigning\n' \
        >"$ca/signer.ext"
    openssl_quiet x509 -req -in "$ca/signer.csr" -CA "$ca/root.pem" -CAkey "$ca/root.key" \
        -CAcreateserial -days 3 -extfile "$ca/signer.ext" -out "$ca/signer.pem"
    password=$(openssl rand -hex 16)
    printf '%s' "$password" >"$ca/password"
    openssl_quiet pkcs12 -export -inkey "$ca/signer.key" -in "$ca/signer.pem" -certfile "$ca/root.pem" \
        -passout "file:$ca/password" -out "$ca/signer.p12"

    # osslsigncode behind a shim that records every command line it is given.
    mkdir "$work/shim"
    real_osslsigncode=$(command -v osslsigncode)
    cat >"$work/shim/osslsigncode" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/osslsigncode-command-lines"
exec "$real_osslsigncode" "\$@"
EOF
    chmod +x "$work/shim/osslsigncode"

    signed="$root/build/release-signed"
    rm -rf "$signed"
    started=$SECONDS
    if (cd "$clone" && env PATH="$work/shim:$PATH" KOVA_SIGN_PKCS12="$ca/signer.p12" \
        KOVA_SIGN_PASSWORD_FILE="$ca/password" KOVA_RELEASE_DIST="$signed" \
        bash scripts/release.sh) >"$work/signed.log" 2>&1; then
        pass "the signed release ($((SECONDS - started)) s)"
    else
        tail -30 "$work/signed.log"
        fail "the signed release"
    fi

    # The files that carry signatures: each .msi, and each .exe as its Windows zip holds it.
    signed_files=()
    for zip_file in "$signed"/*-win32.zip "$signed"/*-win64.zip; do
        [ -f "$zip_file" ] || continue
        name=$(basename "$zip_file" .zip)
        unzip -q "$zip_file" "$name/kova-pb-dp.exe" -d "$work/unzipped"
        signed_files+=("$work/unzipped/$name/kova-pb-dp.exe")
    done
    signed_files+=("$signed"/*.msi)
    [ ${#signed_files[@]} -ge 2 ] || fail "the signed release has no .exe or .msi"
    for file in "${signed_files[@]}"; do
        label=${file#"$work/unzipped/"}
        label=${label#"$signed/"}
        if osslsigncode verify -CAfile "$ca/root.pem" -in "$file" >"$work/verify.log" 2>&1; then
            pass "$label: the signature verifies against the test root"
        else
            cat "$work/verify.log"
            fail "$label: the signature does not verify against the test root"
        fi
        if osslsigncode verify -CAfile "$ca/other-root.pem" -in "$file" >/dev/null 2>&1; then
            fail "$label: verifies against an unrelated root too"
        else
            pass "$label: does not verify against an unrelated root"
        fi
    done

    if grep -qF "$password" "$work/osslsigncode-command-lines" "$work/signed.log"; then
        fail "the password shows on a command line or in the output"
    else
        pass "the password is on no command line ($(wc -l <"$work/osslsigncode-command-lines") osslsigncode runs) and not in the output"
    fi
    if grep -rqaF "$password" "$signed" "$work/unzipped"; then
        fail "the password is inside a file of the signed release"
    else
        pass "the password is in no file of the signed release"
    fi
}

move_signatures() {
    section "2. The signatures moved onto the unsigned rebuild of this checkout"
    local signed="$root/build/release-signed" ca="$work/ca" started=$SECONDS
    rm -rf "$work/reattached"
    if env KOVA_SIGNATURES_FROM="$signed" KOVA_SIGNATURES_CAFILE="$ca/root.pem" KOVA_RELEASE_DIST="$work/reattached" \
        bash scripts/release.sh >"$work/reattached.log" 2>&1; then
        pass "the unsigned build with the signatures moved over ($((SECONDS - started)) s)"
        compare_releases "signatures moved onto the rebuild" "$signed" "$work/reattached"
    else
        tail -30 "$work/reattached.log"
        fail "the unsigned build with the signatures moved over"
    fi
}

step=all
if [ $# -ge 2 ] && [[ "$1" =~ ^(rebuild|compare|sign|move)$ ]]; then
    step=$1
    mkdir -p "$2"
    work=$(cd "$2" && pwd)
    shift 2
else
    work=$(mktemp -d /tmp/kova-rebuild.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi
clone="$work/elsewhere/kova-pb-dp"
if [ "$step" = all ] || [ "$step" = compare ]; then
    dist=$(cd "${1:-dist}" && pwd)
fi
case $step in
    all) rebuild; compare; sign; move_signatures ;;
    rebuild) rebuild ;;
    compare) compare ;;
    sign) sign ;;
    move) move_signatures ;;
esac

echo
if [ $failures -ne 0 ]; then
    echo "check-reproducible: $failures check(s) failed." >&2
    exit 1
fi
echo "check-reproducible: every check passed."
