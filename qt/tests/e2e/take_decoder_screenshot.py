# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes a screenshot of the decoder window in a typical state: opened from the converter
window by its shortcut, the bytes 86 A0 00 01 typed in Siemens order (the value 100000), on the
same throw-away desktop the end-to-end tests use.

Usage: /usr/bin/python3 take_decoder_screenshot.py PROGRAM OUTPUT.png"""

import sys

import decoder_form as decoder
import expected_decoding
import kova_form as converter
import screenshot_script

ENTRY = "86 A0 00 01"
ORDER = "Siemens"


def take(session, program, output):
    """Opens the decoder from the converter window, types the entry and writes the picture;
    returns the converter window, whose closing ends the program."""
    window = converter.start(session, program)
    window.click(window.find(*converter.P_ENTRY))
    window.key(decoder.SHORTCUT)
    shown = decoder.Decoder(decoder.find_decoder(session, window.process))
    shown.choose(ORDER)
    shown.replace_entry(ENTRY)
    shown.expect("the typical state", ENTRY, ORDER, expected_decoding.decode(ENTRY, ORDER))
    shown.window.screenshot(output)
    return window


def main():
    return screenshot_script.run(sys.argv[1:], __doc__, take)


if __name__ == "__main__":
    sys.exit(main())
