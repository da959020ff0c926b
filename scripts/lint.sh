#!/usr/bin/env bash
# Fails on any difference from .clang-format and on any clang-tidy finding (.clang-tidy) in our
# own sources. Takes a configured and built build folder (default build/dev) for its
# compile_commands.json and generated headers.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted as .clang-format says"

# Every translation unit of ours in the compile database; moc/uic output is Qt's, not ours.
run-clang-tidy-14 -quiet -p "$build" -j "$(nproc)" "$PWD/(core|qt|win32)/(?!.*_autogen).*\\.cpp\$" \
    >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'warning:|error:' -A3 "$build/clang-tidy.log" || cat "$build/clang-tidy.log"
    exit 1
}
echo "clang-tidy: no findings ($(grep -c '"file"' "$build/compile_commands.json") units in the database)"
