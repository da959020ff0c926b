# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end test of the decoder window in the built program, as a person uses it: opened from
the converter window's context menu and by its shortcut, real key and pointer events on an Xvfb
display, what it shows read back through the accessibility bus and screenshots. Places, texts,
names and the tab order come from the stored layout (layout/tform2.ui); the results for the
shared table of cases (testing/decoder_cases.json) are checked in both byte orders, the other
order against the independent model in testing/expected_decoding.py.

Usage: /usr/bin/python3 decoder_e2e_test.py PROGRAM [--output-dir DIR]
Exit status 0 passed, 1 failed, 77 skipped (a tool is missing; never in CI)."""

import argparse
import json
import os
import signal
import sys
import tempfile
import time
import traceback

import decoder_form as decoder
import expected
import expected_decoding
import form_model
import kova_form as converter
import picture
from accessibility_events import EventRecorder
from desktop_session import DesktopSession, missing_tools
from x11_display import add_keys, in_front

SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUT = os.path.join(HERE, "..", "..", "..", "layout", "tform2.ui")
CASES = os.path.join(HERE, "..", "..", "..", "testing", "decoder_cases.json")
EVENT_TIMEOUT = 10.0
MIN_AQUA_SHARE = 0.5
# The reason line's dark red, #C00000, as the screenshot shows its text's stems.
REASON_RED = (0xC0, 0x00, 0x00)
MIN_SCALED_AGREEMENT = 0.94
# Labels sized to their captions in the stand-in font stay within this share of their stored
# widths (the converter window's layout test holds its labels to the same).
LABEL_WIDTH_SLACK = 0.1


def layout_model():
    return form_model.read_form(LAYOUT)


def load_cases():
    with open(CASES, encoding="utf-8") as table:
        return json.load(table)["cases"]


def decoded(case):
    return expected_decoding.Decoded(case["signed"], case["unsigned"], case["hex"],
                                     case["other"], case["reason"])


class Scenario:
    def __init__(self, session, program, output_dir):
        self.session = session
        self.program = program
        self.output_dir = output_dir
        self.model = layout_model()
        self.converter = None
        self.decoder = None
        self.step_count = 0

    def step(self, title):
        self.step_count += 1
        print(f"[{self.step_count:2d}] {title}", flush=True)

    def save_screenshot(self, window, name):
        handle, scratch = tempfile.mkstemp(suffix=".png", dir=self.output_dir)
        os.close(handle)
        window.screenshot(scratch)
        path = os.path.join(self.output_dir, name)
        os.replace(scratch, path)
        print(f"     screenshot: {path}", flush=True)
        return picture.Picture(path)

    def controls(self, kind):
        return [c for c in self.model["controls"] if c["kind"] == kind]

    # --- the scenario -------------------------------------------------------------------------

    def run(self):
        # Every character the table types, on the keyboard before the program reads its map.
        typed = sorted({c for case in load_cases() for c in case["entry"] if not c.isascii()})
        add_keys(self.session.env["DISPLAY"], typed)
        self.converter = converter.start(self.session, self.program)
        converter_before = self.converter_snapshot()
        with EventRecorder("object:state-changed:focused",
                           "object:property-change:accessible-description") as events:
            self.open_from_context_menu(events)
            rects = self.stored_layout()
            start_picture = self.save_screenshot(self.decoder.window, "decoder-start.png")
            self.expect_aqua_boxes(start_picture, 1)
            self.tab_order()
            self.reason_reaches_screen_readers(events)
        self.table_in_both_orders()
        self.reason_line_colour()
        self.bring_forward()
        self.converter_still_works(converter_before)
        self.close_and_reopen()
        self.escape_closes_it()
        self.step("closing the converter window ends the program, the decoder open")
        self.expect_exit(self.converter.close())
        self.scale_factor_2(start_picture, rects)

    def converter_snapshot(self):
        """The converter window's controls as the accessibility bus shows them, with their
        places on the screen."""
        import pyatspi
        window = self.converter

        def place(widget):
            extents = widget.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return extents.x, extents.y, extents.width, extents.height
        return sorted((widget.getRoleName(), window.name(widget), place(widget))
                      for role in ("label", "text", "panel", "radio button")
                      for widget in window.find_all(role, showing_only=False))

    def open_from_context_menu(self, events):
        self.step('right click on the converter window\'s face: "HEX -> decimal..." with its '
                  'shortcut; choosing it opens the decoder')
        window = self.converter
        x, y, _, _ = window.x_geometry()
        scale = window.scale()
        window.xdotool("mousemove", str(x + round(scale * decoder.CONVERTER_BACKGROUND[0])),
                       str(y + round(scale * decoder.CONVERTER_BACKGROUND[1])), "click", "3")
        # The menu's items are announced as the keyboard moves onto them; the first is ours.
        window.key("Down")
        focused = events.wait_for(
            lambda event: event.type == "object:state-changed:focused"
            and event.role == "menu item", EVENT_TIMEOUT, "a focused menu item")
        if focused.name != decoder.ITEM_TEXT:
            raise AssertionError(f"the menu's item is {focused.name!r}")
        item = focused.source
        action = item.queryAction()
        bindings = [action.getKeyBinding(i) for i in range(action.nActions)]
        if decoder.SHORTCUT_SHOWN not in bindings:
            raise AssertionError(f"the item shows no {decoder.SHORTCUT_SHOWN}: {bindings}")
        screen = os.path.join(self.output_dir, "context-menu.png")
        window.screenshot_screen(screen)
        print(f"     screenshot: {screen}", flush=True)
        window.click(item)  # chosen with the pointer, where the item is
        self.decoder = decoder.Decoder(decoder.find_decoder(self.session, window.process))
        events.wait_for(lambda event: event.type == "object:state-changed:focused"
                        and event.name == decoder.ENTRY[1], EVENT_TIMEOUT,
                        "the decoder's entry to take the focus")
        self.expect_one_decoder()

    def expect_one_decoder(self):
        frames = [child for child in self.converter.application
                  if child is not None and child.name == decoder.TITLE]
        if len(frames) != 1:
            raise AssertionError(f"{len(frames)} decoder windows")
        window = self.converter
        window.expect("the converter window still showing",
                      lambda: window.has_state(window.frame, "showing"), True)

    def stored_layout(self):
        self.step("the decoder: caption, place, size, texts, names and read-only boxes as "
                  "stored")
        window = self.decoder.window
        model = self.model
        window.expect("title", window.title, model["caption"])
        window.expect("place and size", window.x_geometry,
                      tuple(model["position"]) + tuple(model["clientSize"]))
        rects = {}
        for label in self.controls("label"):
            if not label["text"]:
                continue  # the reason line, empty until a reason shows
            widget = window.find("label", label["text"])
            rect = window.rect(widget)
            x, y, width, _ = label["rect"]
            if rect[:2] != (x, y) or abs(rect[2] - width) > LABEL_WIDTH_SLACK * width:
                raise AssertionError(f"{label['name']} {label['text']!r} at {rect}, stored "
                                     f"{label['rect']}")
            rects[label["name"]] = rect
        for edit in self.controls("edit"):
            widget = window.find("text", edit["accessibleName"])
            rect = window.rect(widget)
            if rect != tuple(edit["rect"]):
                raise AssertionError(f"{edit['name']} at {rect}, stored {edit['rect']}")
            rects[edit["name"]] = rect
            window.expect(f"{edit['name']} empty", lambda: window.text(widget), "")
            window.expect(f"{edit['name']} read-only", lambda: window.has_state(widget,
                                                                                "read only"),
                          edit["readOnly"])
        group = self.controls("radiogroup")[0]
        panel = window.find("panel", group["accessibleName"])
        if window.rect(panel) != tuple(group["rect"]):
            raise AssertionError(f"the byte order group at {window.rect(panel)}")
        rects[group["name"]] = window.rect(panel)
        for index, item in enumerate(group["items"]):
            button = window.find("radio button", item["text"])
            window.expect(f"{item['text']} checked", lambda: window.has_state(button, "checked"),
                          index == group["itemIndex"])
            rects[item["name"]] = window.rect(button)
        if self.decoder.shown() != expected_decoding.Decoded():
            raise AssertionError(f"the decoder does not open empty: {self.decoder.shown()}")
        return rects

    def expect_aqua_boxes(self, shot, scale):
        for box in self.controls("edit"):
            if box["readOnly"]:
                rect = picture.inset(tuple(scale * n for n in box["rect"]), 3 * scale)
                share = shot.share(rect, picture.AQUA)
                if share < MIN_AQUA_SHARE:
                    raise AssertionError(f"{box['name']} at {rect} is only {share:.0%} aqua")

    def tab_order(self):
        self.step("Tab goes from the entry through the boxes to the checked byte order and "
                  "back")
        window = self.decoder.window
        group = self.controls("radiogroup")[0]
        checked = group["items"][group["itemIndex"]]
        edits = {c["name"]: c["accessibleName"] for c in self.controls("edit")}
        # A radio group is one stop, at its checked item.
        stops = [("radio button", checked["text"], checked["name"]) if name == group["name"]
                 else ("text", edits[name], name) for name in self.model["tabOrder"]]
        visited = []
        for position, (role, accessible_name, name) in enumerate(stops + stops[:1]):
            widget = window.find(role, accessible_name)
            if position > 0:
                window.key("Tab")
            window.expect(f"Tab stop {position}: {name} focused",
                          lambda: window.has_state(widget, "focused"), True)
            visited.append(name)
        print(f"     {' -> '.join(visited)}", flush=True)

    def reason_reaches_screen_readers(self, events):
        self.step("a reason is announced: the entry's description changes while it has the "
                  "focus")
        events.clear()
        self.decoder.replace_entry("A0 86 01")
        reason = expected_decoding.decode("A0 86 01", "device").reason
        entry_name = decoder.ENTRY[1]
        events.wait_for(lambda event: event.type.endswith("accessible-description")
                        and event.name == entry_name and event.description == reason,
                        EVENT_TIMEOUT, f"the entry's description to announce {reason!r}")

    def table_in_both_orders(self):
        cases = load_cases()
        self.step(f"the {len(cases)} cases of the shared table, each in its own order and then "
                  f"in the other")
        started = time.monotonic()
        for case in cases:
            entry, order = case["entry"], case["order"]
            self.decoder.choose(order)
            self.decoder.replace_entry(entry)
            self.decoder.expect(f"{entry!r} in {order} order", entry, order, decoded(case))
            other = decoder.other_order(order)
            self.decoder.choose(other)
            self.decoder.expect(f"{entry!r} in {other} order", entry, other,
                                expected_decoding.decode(entry, other))
        print(f"     {2 * len(cases)} readings in {time.monotonic() - started:.1f} s", flush=True)

    def reason_line_colour(self):
        self.step("the reason line shows in dark red, readable on the window's face")
        self.decoder.choose("device")
        self.decoder.replace_entry("A0 8G 01 00")
        self.decoder.expect("a bad digit", "A0 8G 01 00", "device",
                            expected_decoding.decode("A0 8G 01 00", "device"))
        shot = self.save_screenshot(self.decoder.window, "decoder-reason.png")
        rect = self.decoder.window.rect(self.decoder.reason_line)
        darkest = min(shot.colours(rect), key=picture.relative_luminance)
        if not picture.same_colour(darkest, REASON_RED):
            raise AssertionError(f"the reason's text is {darkest}, not dark red")
        measured = shot.text_contrast(rect)
        print(f"     reason line {measured:.2f}:1", flush=True)
        if measured < picture.TEXT_MINIMUM:
            raise AssertionError(f"the reason line stands out only {measured:.2f}:1")

    def bring_forward(self):
        self.step("the shortcut in the converter window brings the one decoder forward")
        display = self.session.env["DISPLAY"]
        decoder_window = self.decoder.window
        window = self.converter
        window.click(window.find(*converter.VALUE_ENTRY))
        window.expect("the converter window active",
                      lambda: window.has_state(window.frame, "active"), True)
        window.xdotool("windowraise", str(window.window_id))
        if not in_front(display, window.window_id, decoder_window.window_id):
            raise AssertionError("the converter window could not be raised")
        window.key(decoder.SHORTCUT)
        decoder_window.expect("the decoder active",
                              lambda: decoder_window.has_state(decoder_window.frame, "active"),
                              True)
        decoder_window.expect("the decoder in front",
                              lambda: in_front(display, decoder_window.window_id,
                                               window.window_id), True)
        self.expect_one_decoder()
        decoder_window.expect("the entry kept", lambda: decoder_window.text(
            self.decoder.find(decoder.ENTRY)), "A0 8G 01 00")

    def converter_still_works(self, before):
        self.step("the converter window is as it was and converts as before, the decoder open")
        window = self.converter
        converter.replace_entry(window, converter.VALUE_ENTRY, "100000")
        converter.expect_operand(window, expected.operand("100000"))
        converter.replace_entry(window, converter.P_ENTRY, "100")
        converter.expect_opcode(window, expected.opcode("100", "Write"))
        after = self.converter_snapshot()
        changed = {"parameter number P", "parameter value"} | {
            box[1] for box in converter.RESULT_BOXES}
        unchanged = [(role, name, rect) for role, name, rect in before if name not in changed]
        now = [(role, name, rect) for role, name, rect in after if name not in changed]
        if now != unchanged or len(after) != len(before):
            raise AssertionError("the converter window's controls changed")

    def close_and_reopen(self):
        self.step("closing the decoder leaves the converter; the Menu key's context menu on the "
                  "Write/Read choice shows it again as it was")
        decoder_window = self.decoder.window
        decoder_window.request_close()
        decoder_window.expect("the decoder hidden",
                              lambda: decoder_window.has_state(decoder_window.frame, "showing"),
                              False)
        if self.converter.process.poll() is not None:
            raise AssertionError("the program ended with the decoder")
        window = self.converter
        write = window.find(*converter.MODE_BUTTONS["Write"])
        window.click(write)
        window.expect("Write focused", lambda: window.has_state(write, "focused"), True)
        window.key("Menu", "Down", "Return")
        decoder_window.expect("the decoder showing again",
                              lambda: decoder_window.has_state(decoder_window.frame, "showing"),
                              True)
        decoder_window.follow_x_window()
        self.expect_one_decoder()
        self.decoder.expect("as it was", "A0 8G 01 00", "device",
                            expected_decoding.decode("A0 8G 01 00", "device"))

    def escape_closes_it(self):
        self.step("Escape closes the decoder and leaves the converter; in the converter window "
                  "it closes nothing; the shortcut opens the decoder again as it was")
        decoder_window = self.decoder.window
        entry = self.decoder.find(decoder.ENTRY)
        decoder_window.click(entry)
        decoder_window.expect("the entry focused",
                              lambda: decoder_window.has_state(entry, "focused"), True)
        decoder_window.key("Escape")
        decoder_window.expect("the decoder hidden",
                              lambda: decoder_window.has_state(decoder_window.frame, "showing"),
                              False)
        window = self.converter
        if window.process.poll() is not None:
            raise AssertionError("the program ended with the decoder")
        window.click(window.find(*converter.VALUE_ENTRY))
        window.key("Escape")
        # Typing after Escape reaches the converter window, still there.
        converter.replace_entry(window, converter.VALUE_ENTRY, "5")
        converter.expect_operand(window, expected.operand("5"))
        window.expect("the converter showing", lambda: window.has_state(window.frame, "showing"),
                      True)
        window.key(decoder.SHORTCUT)
        decoder_window.expect("the decoder showing again",
                              lambda: decoder_window.has_state(decoder_window.frame, "showing"),
                              True)
        decoder_window.follow_x_window()
        self.expect_one_decoder()
        self.decoder.expect("as it was", "A0 8G 01 00", "device",
                            expected_decoding.decode("A0 8G 01 00", "device"))

    def scale_factor_2(self, start_picture, rects):
        self.step("scale factor 2: opened by the shortcut, twice the size, the pointer hits")
        self.converter = converter.start(self.session, self.program, {"QT_SCALE_FACTOR": "2"})
        window = self.converter
        window.click(window.find(*converter.P_ENTRY))
        window.key(decoder.SHORTCUT)
        self.decoder = decoder.Decoder(decoder.find_decoder(self.session, window.process))
        decoder_window = self.decoder.window
        model = self.model
        decoder_window.expect("place and size at scale factor 2", decoder_window.x_geometry,
                              tuple(2 * n for n in model["position"] + model["clientSize"]))
        for name, rect in rects.items():
            widget = self.widget_named(name)
            scaled = decoder_window.rect(widget)
            if any(abs(a - 2 * b) > 1 for a, b in zip(scaled, rect)):
                raise AssertionError(f"{name} at {scaled} at scale factor 2, {rect} at 1")
        shot = self.save_screenshot(decoder_window, "decoder-start-scale2.png")
        self.expect_aqua_boxes(shot, 2)
        agreement = start_picture.agreement(shot, 2)
        print(f"     half-size copy agrees in {agreement:.1%} of the pixels", flush=True)
        if agreement < MIN_SCALED_AGREEMENT:
            raise AssertionError(f"at scale factor 2 the decoder looks different: only "
                                 f"{agreement:.1%} of the pixels agree")
        self.decoder.replace_entry("86 A0 00 01")
        self.decoder.choose("Siemens")
        self.decoder.expect("100000 typed in Siemens order", "86 A0 00 01", "Siemens",
                            expected_decoding.decode("86 A0 00 01", "Siemens"))
        self.expect_exit(window.close())

    def widget_named(self, name):
        """The decoder's control of that stored name."""
        for control in self.model["controls"]:
            if control["name"] == name:
                if control["kind"] == "label":
                    return self.decoder.window.find("label", control["text"])
                if control["kind"] == "edit":
                    return self.decoder.window.find("text", control["accessibleName"])
                return self.decoder.window.find("panel", control["accessibleName"])
            for item in control.get("items", []):
                if item["name"] == name:
                    return self.decoder.window.find("radio button", item["text"])
        raise KeyError(name)

    def expect_exit(self, status):
        if status != 0:
            raise AssertionError(f"the program ended with status {status}:\n"
                                 + self.session.log_of(self.converter.process))

    def report_failure(self):
        for window in (self.decoder.window if self.decoder else None, self.converter):
            if window is None or window.process.poll() is not None:
                continue
            try:
                self.save_screenshot(window, f"failure-{window.window_id}.png")
            except Exception as error:  # the failure itself matters more than its picture
                print(f"     no failure screenshot: {error}")
        if self.converter is not None:
            print("program output:\n" + self.session.log_of(self.converter.process))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--output-dir", default=".")
    args = parser.parse_args()

    missing = missing_tools()
    if missing:
        message = "missing tools: " + ", ".join(missing) + " (scripts/install-deps.sh test)"
        if os.environ.get("CI") == "true":
            print(f"FAILED: {message}; the test command installs them, so CI must have them")
            return 1
        print(f"SKIPPED: {message}")
        return SKIPPED
    if not os.access(args.program, os.X_OK):
        print(f"FAILED: {args.program} is not an executable program")
        return 1
    os.makedirs(args.output_dir, exist_ok=True)

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    started = time.monotonic()
    # Wide enough for the decoder at scale factor 2, which opens at twice its stored place.
    with DesktopSession(screen="1920x1200x24") as session:
        scenario = Scenario(session, os.path.abspath(args.program),
                            os.path.abspath(args.output_dir))
        try:
            scenario.run()
        except Exception:
            traceback.print_exc()
            scenario.report_failure()
            print(f"FAILED after {time.monotonic() - started:.1f} s")
            return 1
    print(f"PASSED: {scenario.step_count} steps in {time.monotonic() - started:.1f} s; "
          f"screenshots in {os.path.abspath(args.output_dir)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
