#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Runs scripts/release.sh on a CI service, signing when the service hands over a certificate:
#   KOVA_SIGN_PKCS12_BASE64   the PKCS#12 file, base64-encoded
#   KOVA_SIGN_PASSWORD        its password
#   KOVA_SIGN_TIMESTAMP_URL   optional: a timestamp server
# The certificate and the password go into files of a private folder (never onto a command line:
# printf is the shell's own) for as long as the release takes, then are removed. Without the
# first two the release is built unsigned.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${KOVA_SIGN_PKCS12_BASE64:-}" ] || [ -z "${KOVA_SIGN_PASSWORD:-}" ]; then
    unset KOVA_SIGN_PKCS12_BASE64 KOVA_SIGN_PASSWORD
    exec bash scripts/release.sh
fi

secrets=$(umask 077 && mktemp -d)
trap 'rm -rf "$secrets"' EXIT
(
    umask 077
    printf '%s' "$KOVA_SIGN_PKCS12_BASE64" | base64 -d >"$secrets/signing.p12"
    printf '%s' "$KOVA_SIGN_PASSWORD" >"$secrets/password"
)
unset KOVA_SIGN_PKCS12_BASE64 KOVA_SIGN_PASSWORD
KOVA_SIGN_PKCS12="$secrets/signing.p12" KOVA_SIGN_PASSWORD_FILE="$secrets/password" \
    bash scripts/release.sh
