# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The decoder window's widgets, by role and accessible name (set in layout/tform2.ui), how a
person opens the window from the converter window, and what the window must show."""

import expected_decoding
from program_window import TYPE_DELAY_MS, ProgramWindow

TITLE = "KOVA-Profibus-DP - parameter value - HEX -> decimal"
ITEM_TEXT = "HEX -> decimal..."
SHORTCUT = "ctrl+shift+d"  # as xdotool names it
SHORTCUT_SHOWN = "Ctrl+Shift+D"  # as the menu shows it and the accessibility bus reports it

ENTRY = ("text", "bus bytes 7 to 10 in hex")
SIGNED = ("text", "parameter value, signed decimal")
UNSIGNED = ("text", "parameter value, unsigned decimal")
HEX = ("text", "parameter value, hexadecimal")
OTHER = ("text", "the same bytes in the other order")
RESULT_BOXES = (SIGNED, UNSIGNED, HEX, OTHER)
CHOICE = ("panel", "order of the typed bytes")
ORDER_BUTTONS = {"device": ("radio button", "bytes 7 8 9 10"),
                 "Siemens": ("radio button", "bytes 8 7 10 9")}
REASON_PLACE = (8, 97)  # the reason line's top-left corner at scale factor 1
OTHER_ORDER_PLACE = (184, 196)  # the caption of the last box

# A point of the converter window's face clear of every control, at scale factor 1.
CONVERTER_BACKGROUND = (20, 30)
ASCII_TYPE_DELAY_MS = 2
# A left click without xdotool's default pause of 100 ms after it, which is there for repeated
# clicks; the events that follow still reach the window in order.
CLICK = ("click", "--delay", "1", "1")


def other_order(order):
    return "Siemens" if order == "device" else "device"


def find_decoder(session, process):
    return ProgramWindow(session, process, title=TITLE)


def label_at(window, place):
    """The label whose top-left corner lies at place (stored pixels), showing or not: the reason
    line is empty, and so no wider than nothing, while the entry is right."""
    scale = window.scale()
    wanted = tuple(round(scale * n) for n in place)
    found = [label for label in window.find_all("label", showing_only=False)
             if window.rect(label)[:2] == wanted]
    if len(found) != 1:
        raise AssertionError(f"expected one label at {wanted}, found {len(found)}")
    return found[0]


class Decoder:
    """The decoder window, what it shows and what a person does in it. The window stays where it
    opened (there is no window manager to move it), so the points to click are worked out once."""

    def __init__(self, window):
        self.window = window
        self.reason_line = label_at(window, REASON_PLACE)
        self.other_order_caption = label_at(window, OTHER_ORDER_PLACE)
        window_x, window_y, _, _ = window.x_geometry()
        self._points = {}
        for widget in (ENTRY,) + tuple(ORDER_BUTTONS.values()):
            x, y, width, height = window.rect(self.find(widget))
            self._points[widget] = (str(window_x + x + width // 2),
                                    str(window_y + y + height // 2))

    def find(self, widget):
        return self.window.find(*widget)

    def shown(self):
        """The boxes and the reason line as an expected_decoding.Decoded."""
        texts = [self.window.text(self.find(box)) for box in RESULT_BOXES]
        return expected_decoding.Decoded(*texts, self.window.name(self.reason_line))

    def choose(self, order):
        """Clicks the order's item unless it is checked already."""
        button = self.find(ORDER_BUTTONS[order])
        if not self.window.has_state(button, "checked"):
            self.window.xdotool("mousemove", *self._points[ORDER_BUTTONS[order]], *CLICK)
        self.window.expect(f"{order} order checked",
                           lambda: self.window.has_state(button, "checked"), True)

    def expect(self, describe, entry, order, wanted):
        """Waits until the window shows wanted (an expected_decoding.Decoded) for entry typed in
        order: the boxes, the reason line, the entry's description (how a screen reader learns
        the reason) and the caption of the other order."""
        window = self.window
        window.expect(f"{describe}: the entry", lambda: window.text(self.find(ENTRY)), entry)
        window.expect(f"{describe}: boxes and reason", self.shown, wanted)
        window.expect(f"{describe}: the entry's description",
                      lambda: window.description(self.find(ENTRY)), wanted.reason)
        window.expect(f"{describe}: the other order's caption",
                      lambda: window.name(self.other_order_caption),
                      ORDER_BUTTONS[other_order(order)][1])

    def replace_entry(self, text):
        """Clicks into the entry, selects all of it and types text over it (or deletes it), in
        one run of xdotool."""
        keys = ["mousemove", *self._points[ENTRY], *CLICK, "key", "ctrl+a"]
        if not text:
            keys += ["key", "BackSpace"]
        elif text.isascii():
            # Characters of the US layout arrive reliably even when typed quickly.
            keys += ["type", "--delay", str(ASCII_TYPE_DELAY_MS), text]
        else:
            keys += ["type", "--delay", str(TYPE_DELAY_MS), text]
        self.window.xdotool(*keys)
