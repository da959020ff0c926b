# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The licence of each named Debian package as an SPDX expression, from its copyright file:
the "Files: *" paragraph of a machine-readable file, else what parts.py reads in the free text
(checked against the phrases that state it). Prints {package: expression} as JSON.

Usage: package_licences.py PACKAGE..."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import debian_copyright  # noqa: E402
import parts  # noqa: E402


def package_licence(package):
    copyright = debian_copyright.CopyrightFile.of_package(package)
    if copyright.machine_readable:
        return debian_copyright.spdx_expression(copyright.main_paragraph().licence_name)
    if package not in parts.PACKAGE_LICENCES:
        raise LookupError(f"{package}: Debian's copyright file is free text and parts.py does not "
                          "say how it states the package's licence")
    expression, phrases = parts.PACKAGE_LICENCES[package]
    for phrase in phrases:
        if not debian_copyright.states(copyright.text, phrase):
            raise LookupError(f"{package}: its copyright file no longer says '{phrase}' (parts.py)")
    return expression


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    print(json.dumps({package: package_licence(package) for package in sys.argv[1:]}, indent=2))


if __name__ == "__main__":
    main()
