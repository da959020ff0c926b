#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# The test command: installs what is missing, then runs the workflow "all" (CMakePresets.json),
# which configures and builds every tree (the Linux program's, also under ASan + UBSan, the
# fuzzer's, the Windows programs' for x64 and x86, the web page's) and runs every check as a
# CTest test, all in one CTest run on all processors: the unit, widget, stress, fuzz and
# end-to-end tests of each edition (the Windows programs under Wine, the page in Chromium,
# WebKit and Firefox), the release built, checked, built again elsewhere, signed, and its
# packages checked, and the lint (format, clang-tidy, workflows, browser compatibility, Python,
# licences, lintian). docs/testing.md lists them with their labels and times.
#
# With uncommitted changes a developer's run leaves the release's checks out (the workflow
# all-but-release): the release is a commit's. CI's checkout is always clean; there they run.
# The one step that cannot be a test: installing the packages that CMake and the tests need (one
# apt call: starting builds while the rest installs made a fresh machine's run no shorter).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

workflow=all
if [ -n "$(git status --porcelain=v1 2>/dev/null)" ] && [ "${CI:-}" != true ]; then
    echo "The work tree has uncommitted changes: the release's checks are left out; commit to run them."
    workflow=all-but-release
fi
cmake --workflow --preset "$workflow"
echo "All tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
