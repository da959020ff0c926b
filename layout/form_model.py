# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Reads the stored layout of a window (tform1.ui, the converter window, or tform2.ui, the
decoder window: Qt Designer forms) into a plain model that every front end builds its window from:
the window's settings, each control's class, place, size, text and settings in stored order, and
the tab order.

Run as a program it writes the model as JSON:
    python3 form_model.py tform1.ui tform1_layout.json

Only the standard library is used, so any build machine with Python 3 can run it.
"""

import json
import sys
import xml.etree.ElementTree as ET

# The Designer classes of the form and the kind of control each one stands for.
KINDS = {
    "QLabel": "label",
    "QLineEdit": "edit",
    "QGroupBox": "radiogroup",
    "QPlainTextEdit": "memo",
}

# The window font's character height in pixels at 96 dpi (8 pt MS Sans Serif); a radio group
# spaces its items by it.
TEXT_HEIGHT = 13


def _property(widget, name):
    """The value element of the widget's own property `name`, or None."""
    for prop in widget.findall("property"):
        if prop.get("name") == name:
            return prop[0]
    return None


def _rect(widget):
    rect = _property(widget, "geometry")
    return [int(rect.findtext(axis)) for axis in ("x", "y", "width", "height")]


def _string(widget, name, default=None):
    value = _property(widget, name)
    return default if value is None else (value.text or "")


def _bool(widget, name, default):
    value = _property(widget, name)
    return default if value is None else value.text == "true"


# What a window's code does with some controls, which Designer has no property for: each is a
# dynamic property of the control in the stored layout (Designer: "Add Dynamic Property",
# stored with stdset="0"), true or false, and every edition takes it from there.
DYNAMIC_FLAGS = (
    "hiddenAtStart",  # hidden until a handler shows it (the converter's "to big" warning)
    "announced",  # screen readers announce each new text as it appears (the decoder's reason)
    # A box narrower than its text whose first characters matter (the opcode bytes): its view
    # goes back to its start whenever it does not have the focus.
    "keepsStartInView",
)


def _dynamic_flags(widget):
    return {name: _bool(widget, name, False) for name in DYNAMIC_FLAGS}


def _palette_colour(widget, role):
    """The active colour of a palette role as #RRGGBB, or None when the layout keeps the
    platform's colour."""
    palette = _property(widget, "palette")
    if palette is None:
        return None
    for colour_role in palette.iter("colorrole"):
        if colour_role.get("role") == role:
            colour = colour_role.find("brush/color")
            red, green, blue = (int(colour.findtext(c)) for c in ("red", "green", "blue"))
            return f"#{red:02X}{green:02X}{blue:02X}"
    return None


def _radio_items(group, rect):
    """The group's items with their places inside the group: one column, each item as wide as
    the group less its margins, the height below the caption shared out evenly, and what does
    not divide split above and below."""
    layout = group.find("layout")
    buttons = [item.find("widget") for item in layout.findall("item")]
    left = int(_property(layout, "leftMargin").text)
    right = int(_property(layout, "rightMargin").text)
    spare = rect[3] - TEXT_HEIGHT - 5
    height = spare // len(buttons)
    top = TEXT_HEIGHT + 1 + (spare % len(buttons)) // 2
    items = []
    for index, button in enumerate(buttons):
        items.append({
            "name": button.get("name"),
            "text": _string(button, "text"),
            "rect": [left, top + index * height, rect[2] - left - right, height],
        })
    checked = [i for i, b in enumerate(buttons) if _bool(b, "checked", False)]
    return items, (checked[0] if checked else -1)


def _control(widget):
    kind = KINDS[widget.get("class")]
    rect = _rect(widget)
    control = {"name": widget.get("name"), "kind": kind, "rect": rect, **_dynamic_flags(widget)}
    accessible_name = _string(widget, "accessibleName")
    if accessible_name is not None:
        control["accessibleName"] = accessible_name
    if kind == "label":
        control["text"] = _string(widget, "text")
        font = _property(widget, "font")
        control["bold"] = font is not None and font.findtext("bold") == "true"
        control["background"] = _palette_colour(widget, "Window")
        control["color"] = _palette_colour(widget, "WindowText")
    elif kind == "edit":
        control["text"] = _string(widget, "text", "")
        max_length = _property(widget, "maxLength")
        control["maxLength"] = None if max_length is None else int(max_length.text)
        control["readOnly"] = _bool(widget, "readOnly", False)
        control["background"] = _palette_colour(widget, "Base")
    elif kind == "radiogroup":
        control["text"] = _string(widget, "title")
        control["items"], control["itemIndex"] = _radio_items(widget, rect)
    elif kind == "memo":
        control["lines"] = _string(widget, "plainText").split("\n")
        control["enabled"] = _bool(widget, "enabled", True)
    return control


def read_form(path):
    """The model of the form stored at `path`, as plain dicts and lists."""
    ui = ET.parse(path).getroot()
    form = ui.find("widget")
    x, y, width, height = _rect(form)
    font = _property(form, "font")
    point_size = int(font.findtext("pointsize"))
    controls = [_control(widget) for widget in form.findall("widget")]

    # Designer lists each radio button as a tab stop; the group is one stop, entered at its
    # checked item.
    owner = {item["name"]: c["name"] for c in controls for item in c.get("items", [])}
    tab_order = []
    for stop in ui.findall("tabstops/tabstop"):
        name = owner.get(stop.text, stop.text)
        if name not in tab_order:
            tab_order.append(name)

    return {
        "className": ui.findtext("class"),
        "caption": _string(form, "windowTitle"),
        "position": [x, y],
        "clientSize": [width, height],
        "font": {"family": font.findtext("family"), "pointSize": point_size,
                 # The character height in pixels at 96 dpi, rounded as Windows' MulDiv does.
                 "pixelHeight": (point_size * 96 + 36) // 72},
        "controls": controls,
        "tabOrder": tab_order,
    }


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} FORM.ui OUTPUT.json", file=sys.stderr)
        return 2
    with open(argv[2], "w", encoding="utf-8", newline="\n") as out:
        json.dump(read_form(argv[1]), out, indent=1, ensure_ascii=False)
        out.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
