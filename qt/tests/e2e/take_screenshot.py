# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes a screenshot of the program's window in a typical state: P = 100 with Write
selected and the parameter value 100000, on the same throw-away desktop the end-to-end test
uses. With --dark-desktop, the desktop is GNOME in its dark style, and the context menu of the
lower left result box is open over the window to show it: the menu follows the desktop, the
window keeps its own look.

Usage: /usr/bin/python3 take_screenshot.py [--dark-desktop] PROGRAM OUTPUT.png"""

import sys

import kova_form as form
import picture
import screenshot_script
from desktop_session import wait_until

DARK_LUMINANCE = 0.1


def open_dark_menu(window, output):
    """Opens the context menu of the lower left result box and waits until it shows."""
    box = window.find(*form.OPCODE_SIEMENS)
    window.click(box, button=3)
    x, y, width, height = window.rect(box)
    under_menu = (x + width // 2 + 4, y + height // 2 + 4, 30, 20)

    def menu_shows():
        window.screenshot_with_popups(output)
        colour = picture.Picture(output).dominant(under_menu)
        return picture.relative_luminance(colour) < DARK_LUMINANCE
    wait_until(menu_shows, 10, "the dark context menu")


def main():
    arguments = sys.argv[1:]
    dark = arguments[:1] == ["--dark-desktop"]
    if dark:
        arguments = arguments[1:]

    def take(session, program, output):
        window = form.start(session, program, form.DARK_DESKTOP if dark else None)
        form.enter_typical_state(window)
        if dark:
            open_dark_menu(window, output)
            window.key("Escape")
        else:
            window.screenshot(output)
        return window
    return screenshot_script.run(arguments, __doc__, take)


if __name__ == "__main__":
    sys.exit(main())
