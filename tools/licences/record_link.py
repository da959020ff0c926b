# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Runs a link command and keeps everything it prints in a file: the linker's trace of what it
put into the program, which the third-party notices are made from. The build's output stays
quiet; on a failure the output is shown.

Usage: record_link.py OUTPUT-FILE COMMAND..."""

import subprocess
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as record:
        result = subprocess.run(sys.argv[2:], stdout=record, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        with open(sys.argv[1], "rb") as record:
            sys.stderr.buffer.write(record.read())
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
