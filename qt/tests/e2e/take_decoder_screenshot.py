# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes a screenshot of the decoder window in a typical state: opened from the converter
window by its shortcut, the bytes 86 A0 00 01 typed in Siemens order (the value 100000), on the
same throw-away desktop the end-to-end tests use.

Usage: /usr/bin/python3 take_decoder_screenshot.py PROGRAM OUTPUT.png"""

import os
import sys

import decoder_form as decoder
import expected_decoding
import kova_form as converter
from desktop_session import DesktopSession, missing_tools

ENTRY = "86 A0 00 01"
ORDER = "Siemens"


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, output = (os.path.abspath(path) for path in sys.argv[1:])
    missing = missing_tools()
    if missing:
        print("missing tools: " + ", ".join(missing) + " (scripts/install-deps.sh test)",
              file=sys.stderr)
        return 1
    with DesktopSession() as session:
        window = converter.start(session, program)
        window.click(window.find(*converter.P_ENTRY))
        window.key(decoder.SHORTCUT)
        shown = decoder.Decoder(decoder.find_decoder(session, window.process))
        shown.choose(ORDER)
        shown.replace_entry(ENTRY)
        shown.expect("the typical state", ENTRY, ORDER, expected_decoding.decode(ENTRY, ORDER))
        shown.window.screenshot(output)
        status = window.close()
    if status != 0:
        print(f"the program ended with status {status}", file=sys.stderr)
        return 1
    print(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
