# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end test of the built program as a person uses it: a real window on an Xvfb display,
real key and pointer events, the results read back through the accessibility bus and
screenshots. The expected texts come from expected.py, which works them out on its own.

Usage: /usr/bin/python3 kova_e2e_test.py PROGRAM [--output-dir DIR]
Exit status 0 passed, 1 failed, 77 skipped (a tool is missing; never in CI, where the test
command installs them and a missing tool is a failure)."""

import argparse
import os
import signal
import sys
import tempfile
import time
import traceback

import expected
import kova_form as form
import picture
from desktop_session import DesktopSession, missing_tools, wait_until

SKIPPED = 77
# Inside a read-only box, well clear of its frame and of the text, the background shows.
MIN_AQUA_SHARE = 0.5
MIN_RED_SHARE = 0.5  # the warning is black text on red
MAX_STRAY_RED_SHARE = 0.02
# A half-size copy of the scale-2 window matches the scale-1 one in most pixels; text edges
# differ by anti-aliasing and hinting.
MIN_SCALED_AGREEMENT = 0.94
DARK_LUMINANCE = 0.1  # Adwaita's dark menus are about 0.02; the window's light grey 0.87


class Scenario:
    def __init__(self, session, program, output_dir):
        self.session = session
        self.program = program
        self.output_dir = output_dir
        self.window = None
        self.step_count = 0
        self.forget_entries()

    def forget_entries(self):
        """A new window: stored texts, Write selected, nothing converted yet."""
        self.p_text = "0"
        self.mode = "Write"
        self.opcode_shown = expected.Shown("00 80", "80 00", False)
        self.operand_shown = expected.Shown("0", "0", False)

    def step(self, title):
        self.step_count += 1
        print(f"[{self.step_count:2d}] {title}", flush=True)

    def save_screenshot(self, name):
        """Writes the window's screenshot to the output folder (atomically, since runs may
        share it) and returns it as a Picture."""
        handle, scratch = tempfile.mkstemp(suffix=".png", dir=self.output_dir)
        os.close(handle)
        self.window.screenshot(scratch)
        path = os.path.join(self.output_dir, name)
        os.replace(scratch, path)
        print(f"     screenshot: {path}", flush=True)
        return picture.Picture(path)

    def find(self, widget):
        return self.window.find(*widget)

    # --- the steps a person takes, each followed by what the window must show -------------

    def type_p(self, text, how=None):
        (how or (lambda: form.replace_entry(self.window, form.P_ENTRY, text)))()
        self.p_text = text
        self.window.expect("P entry", lambda: self.window.text(self.find(form.P_ENTRY)), text)
        self.expect_opcode_and_its_warning()

    def type_value(self, text, how=None):
        (how or (lambda: form.replace_entry(self.window, form.VALUE_ENTRY, text)))()
        self.window.expect("value entry", lambda: self.window.text(self.find(form.VALUE_ENTRY)),
                           text)
        self.operand_shown = expected.operand(text)
        form.expect_operand(self.window, self.operand_shown)
        form.expect_warning(self.window, self.operand_shown.too_big)
        form.expect_opcode(self.window, self.opcode_shown)  # untouched

    def expect_opcode_and_its_warning(self):
        self.opcode_shown = expected.opcode(self.p_text, self.mode)
        form.expect_opcode(self.window, self.opcode_shown)
        form.expect_warning(self.window, self.opcode_shown.too_big)
        form.expect_operand(self.window, self.operand_shown)  # untouched

    def expect_mode(self, mode):
        for name, button in form.MODE_BUTTONS.items():
            self.window.expect(f'"{name}" checked',
                               lambda: self.window.has_state(self.find(button), "checked"),
                               name == mode)

    def paste(self, entry, clipboard_text):
        self.window.put_on_clipboard(clipboard_text)
        self.window.click(self.find(entry))
        self.window.key("ctrl+a", "ctrl+v")

    # --- the scenario -----------------------------------------------------------------------

    def run(self):
        self.window = form.start(self.session, self.program)
        start_picture = self.at_start()
        self.typing()
        self.narrow_boxes_show_their_first_pair()
        warning_rect = self.warning_and_mode()
        self.deleting_and_pasting(warning_rect)
        boxes = {box: self.window.rect(self.find(box)) for box in form.RESULT_BOXES}
        self.step("closing the window ends the program cleanly")
        self.expect_exit(self.window.close())
        self.high_dpi(start_picture, boxes)
        self.dark_desktop()

    def at_start(self):
        self.step("start: stored texts, Write checked, no warning")
        window = self.window
        window.expect("application name", lambda: window.application.name,
                      form.APPLICATION_NAME)
        window.expect("window title", window.title, form.TITLE)
        window.expect("window size", lambda: window.x_geometry()[2:], form.CLIENT_SIZE)
        stored = {form.P_ENTRY: "0", form.VALUE_ENTRY: "0", form.OPCODE_DEVICE: "00 80",
                  form.OPCODE_SIEMENS: "80 00", form.OPERAND_DEVICE: "0",
                  form.OPERAND_SIEMENS: "0"}
        for widget, text in stored.items():
            window.expect(widget[1], lambda: window.text(self.find(widget)), text)
        for box in form.RESULT_BOXES:
            window.expect(f"{box[1]} read-only", lambda: window.has_state(self.find(box),
                                                                          "read only"), True)
        self.expect_mode("Write")
        form.expect_warning(window, False)
        shot = self.save_screenshot("start.png")
        self.expect_aqua_boxes(shot, {box: window.rect(self.find(box))
                                      for box in form.RESULT_BOXES})
        return shot

    def typing(self):
        self.step("type 100 into P")
        self.type_p("100")
        self.step("type 100000 into the value; the opcode stays")
        self.type_value("100000")
        self.save_screenshot("typical.png")

    def narrow_boxes_show_their_first_pair(self):
        window = self.window
        narrow = (form.OPCODE_SIEMENS, form.OPCODE_DEVICE)  # in tab order

        def expect_starts(after):
            for box in narrow:
                window.expect(f"{box[1]} after {after}: the character at its left",
                              lambda: window.first_character_shown(self.find(box)), 0)

        def expect_focus(widget):
            window.expect(f"{widget[1]} focused",
                          lambda: window.has_state(self.find(widget), "focused"), True)

        def expect_entered_by_keyboard(box):
            expect_focus(box)
            length = len(self.window.text(self.find(box)))
            window.expect(f"{box[1]}: the whole text selected, the caret at its start",
                          lambda: window.caret_and_selection(self.find(box)), (0, (0, length)))
            window.expect(f"{box[1]} entered by the keyboard: the character at its left",
                          lambda: window.first_character_shown(self.find(box)), 0)

        self.step("Tab through both narrow opcode boxes and on: each shows its first pair")
        window.click(self.find(form.P_ENTRY))
        expect_focus(form.P_ENTRY)
        for box in narrow:
            window.key("Tab")
            expect_entered_by_keyboard(box)
        window.key("Tab")
        expect_focus(form.VALUE_ENTRY)
        expect_starts("Tab on")

        self.step("Ctrl+A in a narrow box, then a click elsewhere")
        for box in narrow:
            window.click(self.find(box))
            expect_focus(box)
            window.key("ctrl+a")
            window.expect(f"{box[1]}: Ctrl+A scrolled it to its end",
                          lambda: window.first_character_shown(self.find(box)) > 0, True)
            window.click(self.find(form.VALUE_ENTRY))
            expect_focus(form.VALUE_ENTRY)
            expect_starts(f"Ctrl+A in {box[1]} and a click elsewhere")

        self.step("a click and End in a narrow box, then Tab away")
        for box in narrow:
            window.click(self.find(box))
            expect_focus(box)
            window.key("End")
            window.expect(f"{box[1]}: End scrolled it to its end",
                          lambda: window.first_character_shown(self.find(box)) > 0, True)
            window.key("Tab")
            window.expect(f"{box[1]} left", lambda: window.has_state(self.find(box), "focused"),
                          False)
            expect_starts(f"End in {box[1]} and Tab away")

        self.step("Shift+Tab back into the narrow boxes")
        window.click(self.find(form.VALUE_ENTRY))
        expect_focus(form.VALUE_ENTRY)
        for box in reversed(narrow):
            window.key("shift+Tab")
            expect_entered_by_keyboard(box)
        expect_starts("Shift+Tab back into them")
        self.save_screenshot("narrow-boxes.png")

    def warning_and_mode(self):
        window = self.window
        self.step('type 9999999999 into P: "to big" shows')
        self.type_p("9999999999")
        warning_rect = window.rect(self.find(form.TOO_BIG))
        shot = self.save_screenshot("too-big.png")
        share = shot.share(warning_rect, picture.RED)
        if share < MIN_RED_SHARE:
            raise AssertionError(f'"to big" at {warning_rect} is only {share:.0%} red')
        self.expect_aqua_boxes(shot, {box: window.rect(self.find(box))
                                      for box in form.RESULT_BOXES})

        self.step('type 5 into the value: the value\'s conversion hides "to big"')
        self.type_value("5")
        shot = self.save_screenshot("warning-hidden.png")
        share = shot.share(warning_rect, picture.RED)
        if share > MAX_STRAY_RED_SHARE:
            raise AssertionError(f'hidden "to big" still paints {share:.0%} red')

        self.step('click "Read": the opcode is converted again and "to big" shows')
        window.click(self.find(form.MODE_BUTTONS["Read"]))
        self.mode = "Read"
        self.expect_mode("Read")
        self.expect_opcode_and_its_warning()

        self.step('click the checked "Read" again: nothing is converted')
        self.type_value("6")
        window.click(self.find(form.MODE_BUTTONS["Read"]))
        # A later click into the value entry is handled after the radio click; once the entry
        # has the focus, a conversion run by the radio click would have shown the warning.
        window.click(self.find(form.VALUE_ENTRY))
        window.expect("value entry focused",
                      lambda: window.has_state(self.find(form.VALUE_ENTRY), "focused"), True)
        form.expect_warning(window, False)
        self.expect_mode("Read")

        self.step('click "Write": converted again, "to big" shows')
        window.click(self.find(form.MODE_BUTTONS["Write"]))
        self.mode = "Write"
        self.expect_mode("Write")
        self.expect_opcode_and_its_warning()
        return warning_rect

    def deleting_and_pasting(self, warning_rect):
        window = self.window
        self.step("BackSpace twice at the end of P")

        def backspace_twice():
            window.click(self.find(form.P_ENTRY))
            window.key("End", "BackSpace", "BackSpace")
        self.type_p(self.p_text[:-2], how=backspace_twice)

        pastes = [  # (entry, clipboard text): long texts are cut to the entry's length
            (form.VALUE_ENTRY, "0x1F"),
            (form.P_ENTRY, "123456789012345"),
            (form.VALUE_ENTRY, " -2147483648 and more"),
        ]
        for entry, text in pastes:
            self.step(f"paste {text!r} over the {entry[1]}")
            kept = text[:expected.MAX_ENTRY_LENGTH]
            typed = self.type_p if entry == form.P_ENTRY else self.type_value
            typed(kept, how=lambda: self.paste(entry, text))
            if expected.opcode(self.p_text, self.mode).too_big and entry == form.P_ENTRY:
                shot = self.save_screenshot("pasted-too-big.png")
                if shot.share(warning_rect, picture.RED) < MIN_RED_SHARE:
                    raise AssertionError('"to big" is not painted red after a paste')

    def high_dpi(self, start_picture, boxes):
        self.step("scale factor 2: the same window at twice the size")
        self.window = form.start(self.session, self.program, {"QT_SCALE_FACTOR": "2"})
        self.forget_entries()
        window = self.window
        twice = tuple(2 * n for n in form.CLIENT_SIZE)
        window.expect("window size at scale factor 2", lambda: window.x_geometry()[2:], twice)
        form.expect_opcode(window, self.opcode_shown)
        form.expect_operand(window, self.operand_shown)
        shot = self.save_screenshot("start-scale2.png")
        self.expect_aqua_boxes(shot, {box: tuple(2 * n for n in rect)
                                      for box, rect in boxes.items()})
        agreement = start_picture.agreement(shot, 2)
        print(f"     half-size copy agrees in {agreement:.1%} of the pixels", flush=True)
        if agreement < MIN_SCALED_AGREEMENT:
            raise AssertionError(f"at scale factor 2 the window looks different: only "
                                 f"{agreement:.1%} of the pixels agree")

        self.step("scale factor 2: the pointer hits the same widgets")
        self.type_p("100")
        self.expect_exit(window.close())

    def dark_desktop(self):
        self.step("dark GNOME desktop: every text and frame stands out from its background")
        self.window = form.start(self.session, self.program, form.DARK_DESKTOP)
        self.forget_entries()
        window = self.window
        self.type_value("100000")
        self.type_p("9999999999")  # changed last, so the warning shows
        shot = self.save_screenshot("dark-desktop.png")
        readings = [(f"label {label.name!r}", shot.text_contrast(window.rect(label)),
                     picture.TEXT_MINIMUM) for label in window.find_all("label")]
        for widget in form.ENTRIES + form.RESULT_BOXES + (form.MEMO,):
            rect = window.rect(self.find(widget))
            readings.append((widget[1], shot.text_contrast(picture.inset(rect, 3)),
                             picture.TEXT_MINIMUM))
            x, y, width, _ = rect
            top_edge = (x + width // 3, y, width // 3, 2)
            outside = (x + width // 3, y - 3, width // 3, 2)
            readings += frame_readings(shot, f"{widget[1]} frame", top_edge, outside,
                                       picture.inset(rect, 3))
        for name, button in form.MODE_BUTTONS.items():
            x, y, width, height = window.rect(self.find(button))
            # Right of the round indicator, which is about as wide as the item is high.
            readings.append((f'"{name}"', shot.text_contrast((x + height, y, width - height,
                                                              height)), picture.TEXT_MINIMUM))
        x, y, _, height = window.rect(self.find(form.CHOICE))
        left_edge = (x, y + height // 2, 2, height // 4)
        readings += frame_readings(shot, "Parameter frame", left_edge,
                                   (x - 3, y + height // 2, 2, height // 4),
                                   (x + 3, y + height // 2, 2, height // 4))
        expect_readable(readings)

        self.step("the desktop really is dark: the entry's context menu follows it")
        window.click(self.find(form.P_ENTRY), button=3)
        window_x, window_y, _, _ = window.x_geometry()
        x, y, width, height = window.rect(self.find(form.P_ENTRY))
        # The menu opens with its top-left corner at the pointer, in the middle of the entry,
        # over the window's light face.
        under_menu = (window_x + x + width // 2 + 4, window_y + y + height // 2 + 4, 60, 30)
        screen = os.path.join(self.output_dir, "dark-desktop-menu.png")

        def menu_colour():
            window.screenshot_screen(screen)
            colour = picture.Picture(screen).dominant(under_menu)
            return colour if picture.relative_luminance(colour) < DARK_LUMINANCE else None
        print(f"     the menu shows {wait_until(menu_colour, 10, 'a dark context menu')}",
              flush=True)
        window.key("Escape")
        self.expect_exit(window.close())

    def expect_aqua_boxes(self, shot, rects):
        for box, rect in rects.items():
            share = shot.share(picture.inset(rect, 3), picture.AQUA)
            if share < MIN_AQUA_SHARE:
                raise AssertionError(f"{box[1]} at {rect} is only {share:.0%} aqua")

    def expect_exit(self, status):
        if status != 0:
            raise AssertionError(f"the program ended with status {status}:\n"
                                 + self.session.log_of(self.window.process))

    def report_failure(self):
        if self.window is None or self.window.process.poll() is not None:
            return
        try:
            self.save_screenshot("failure.png")
        except Exception as error:  # the failure itself matters more than its picture
            print(f"     no failure screenshot: {error}")
        print("program output:\n" + self.session.log_of(self.window.process))


def frame_readings(shot, what, line, outside, inside):
    """A frame's line against the window outside it and against the control's face inside."""
    return [(what, shot.strongest_contrast(line, shot.dominant(beside)), picture.FRAME_MINIMUM)
            for beside in (outside, inside)]


def expect_readable(readings):
    """readings: (what, contrast, minimum). Prints the weakest and fails on any below its
    minimum."""
    for what, measured, minimum in sorted(readings, key=lambda reading: reading[1])[:4]:
        print(f"     {what}: {measured:.2f}:1 (at least {minimum}:1)", flush=True)
    failing = [f"{what} {measured:.2f}:1" for what, measured, minimum in readings
               if measured < minimum]
    if failing:
        raise AssertionError("hard to read: " + ", ".join(failing))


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

    # Stopped from outside (a CTest time-out, Ctrl+C): leave through the clean-up below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    started = time.monotonic()
    with DesktopSession() as session:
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
