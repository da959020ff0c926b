# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end test of the real Windows program under Wine: keys, clicks and clipboard pastes go
through the X server (xdotool, xclip) as a user's would; what the windows show is read from
outside the program by window_reader.exe (WM_GETTEXT, places, styles, selections) and from
screenshots (ImageMagick's import). The program starts once: the decoder window's tests run
first (opened with Alt+Space and H from the converter window's system menu) and leave it open,
then the converter window's tests run beside it, the last of them closing the program.

    win32_e2e_test.py PROGRAM.exe READER.exe OUTPUT_DIR

Runs in the environment scripts/win32-tests.sh sets up: DISPLAY (a private Xvfb) and
WINEPREFIX (a throw-away prefix), KOVA_EXPECTED_DPI, the dpi the prefix gives programs
(default 96), and KOVA_E2E_DECODER_INPUT, "no" where the decoder window's input tests are left
to another run (default "yes"). Waits poll until the window shows what is expected or a
generous limit passes; nothing is judged by how long it took.
"""

import json
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "testing"))
import picture  # noqa: E402  (shared with the Qt front end's end-to-end test)

PROGRAM, READER, OUTPUT = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
# The dpi the prefix gives the program (scripts/win32-tests.sh sets it); the window scales to it.
DPI = int(os.environ.get("KOVA_EXPECTED_DPI", "96"))
# Whether the decoder window's input tests run here (only_where_input_runs).
DECODER_INPUT = os.environ.get("KOVA_E2E_DECODER_INPUT", "yes")
# The release the About box must name: the project's version, where the build takes it from.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                       "CMakeLists.txt"), encoding="utf-8") as project:
    VERSION = re.search(r"^project\([^)]*?\bVERSION ([0-9.]+)", project.read(), re.M | re.S)[1]
CAPTION = "KOVA-Profibus-DP - write/read parameter - decimal -> HEX"
WAIT = 30.0  # seconds; a loaded CI machine starting Wine can be slow
DOUBLE_CLICK_TIME = 0.6  # seconds; Windows' default is 0.5

# Control ids as the program gives them: the controls in creation order from 1000 (tab stops
# first, in tab order, then the rest in stored order), the radio items from 2000.
EDIT1, EDIT2, EDIT5, EDIT6, EDIT8, EDIT9 = 1000, 1001, 1002, 1003, 1004, 1005
WRITE, READ = 2000, 2001
LABEL1_TEXT = "to big"

# The decoder window, numbered the same way.
DECODER_CAPTION = "KOVA-Profibus-DP - parameter value - HEX -> decimal"
ENTRY, SIGNED, UNSIGNED, HEX, OTHER, REASON = 1000, 1001, 1002, 1003, 1004, 1007
DEVICE, SIEMENS = 2000, 2001
DARK_RED = (0xC0, 0x00, 0x00)


def scaled(value):
    """A layout size at the run's dpi, rounded as Windows' MulDiv rounds."""
    return (value * DPI + 48) // 96


def wait_for(probe, what):
    deadline = time.monotonic() + WAIT
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


class Reader:
    """window_reader.exe kept running, answering one command after another."""

    def __init__(self):
        self.process = subprocess.Popen(["wine", READER, "serve"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, bufsize=1)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        lines = []
        while (line := self.process.stdout.readline()) not in ("end\n", ""):
            lines.append(line)
        return lines

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=WAIT)


class Window:
    """One of the running program's windows ("converter" or "decoder"), read through the
    reader."""

    reader = None

    def __init__(self, which="converter"):
        self.which = which
        self.header = None
        self.controls = {}

    def read(self):
        lines = [json.loads(line) for line in Window.reader.ask("dump " + self.which)
                 if line.startswith("{")]
        if not lines or not lines[0].get("found"):
            return None
        self.header = lines[0]
        self.controls = {c["id"]: c for c in lines[1:]}
        self.labels = {c["text"]: c for c in lines[1:] if c["class"].lower() == "static"}
        return self

    def text(self, control_id):
        return self.controls[control_id]["text"]

    def screen_rect(self, control_id):
        """Where the control lies on the screen: x, y, width, height."""
        x, y, width, height = self.controls[control_id]["rect"]
        origin = self.header["clientOrigin"]
        return (origin[0] + x, origin[1] + y, width, height)

    def screen_point(self, control_id, dx=None, dy=None):
        x, y, width, height = self.controls[control_id]["rect"]
        origin = self.header["clientOrigin"]
        return (origin[0] + x + (width // 2 if dx is None else dx),
                origin[1] + y + (height // 2 if dy is None else dy))


def x_windows(caption):
    """The X windows that show a window of this caption, mapped."""
    return subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^" + caption.replace("-", ".") + "$"],
        capture_output=True, text=True).stdout.split()


class Program:
    """The program under test, started once for every test of this file."""

    process = None
    xid = None

    @classmethod
    def start(cls):
        Window.reader = Reader()
        cls.process = subprocess.Popen(["wine", PROGRAM], stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The program shows its window once every control is in place: wait for the X server to
        # map it before reading it (the window exists, hidden, while its controls are created).
        cls.xid = wait_for(lambda: x_windows(CAPTION), "the X window")[0]
        wait_for(lambda: Window().read(), "the program's window")

    @classmethod
    def stop(cls):
        if cls.process.poll() is None:
            Window.reader.ask("close")
            try:
                cls.process.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                cls.process.kill()
                cls.process.wait()
        Window.reader.close()
        UserActions.stop_clipboard_owner()


def setUpModule():  # noqa: N802 (unittest's name)
    Program.start()


def tearDownModule():  # noqa: N802 (unittest's name)
    Program.stop()


def load_tests(loader, tests, pattern):  # noqa: ARG001 (unittest's signature)
    """The decoder window's tests first: the converter window's tests end with closing it."""
    suite = unittest.TestSuite()
    for case in (Win32DecoderEndToEndTest, Win32DecoderKeysEndToEndTest, Win32AboutEndToEndTest,
                 Win32EndToEndTest):
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


class UserActions:
    """Acting as the user on the window in self.window (a Window), and reading back."""

    window = None

    # The xclip that owns the X clipboard: started in the foreground (-quiet) so that this test
    # stops it by its pid rather than leaving a forked owner behind until the display ends.
    clipboard_owner = None

    @staticmethod
    def stop_clipboard_owner():
        owner = UserActions.clipboard_owner
        if owner is not None:
            owner.terminate()
            owner.wait()
            UserActions.clipboard_owner = None

    # --- acting as the user -----------------------------------------------------------------

    last_click = (None, 0.0)  # where and when the last click was

    def click(self, control_id, dx=None, dy=None, window=None):
        """Clicks a control of self.window, or of `window` (a Window)."""
        x, y = (window or self.window).read().screen_point(control_id, dx, dy)
        # A second click on the same spot within the double-click time is a double click,
        # which an edit takes as "select a word" without taking the focus.
        place, when = UserActions.last_click
        if place == (x, y):
            time.sleep(max(0.0, when + DOUBLE_CLICK_TIME - time.monotonic()))
        # No --sync: it waits for a pointer motion, which never comes when the pointer is
        # already there. The X server handles the move before the click anyway.
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        UserActions.last_click = ((x, y), time.monotonic())

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "20", *names], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)

    def paste(self, control_id, text):
        """Pastes over the entry's whole text and waits until the entry shows the paste (cut at
        the entry's 11 characters)."""
        self.set_clipboard(text)
        self.click(control_id)
        wait_for(lambda: self.window.read().header["focus"] == control_id, "the click's focus")
        self.keys("ctrl+a", "ctrl+v")
        name = {EDIT1: "EDIT1", EDIT6: "EDIT6"}[control_id]
        self.expect(f"pasting {text!r}", **{name: text[:11]})

    def set_clipboard(self, text):
        """Puts text on the X clipboard with xclip, and returns once programs in the prefix see
        it. Wine takes a new selection owner over in its own time and now and then keeps
        serving the old text (apparently when the new owner's window id repeats the old one's);
        the text is then offered again by a new xclip."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            owner.stdin.write(text.encode())
            owner.stdin.close()
            # The previous owner has lost the selection to the new one.
            self.stop_clipboard_owner()
            UserActions.clipboard_owner = owner
            offered = time.monotonic()
            while time.monotonic() < offered + 2.0:
                if self.windows_clipboard() == text:
                    return
                time.sleep(0.05)
        self.fail(f"the clipboard in the prefix never showed {text!r}")

    @staticmethod
    def windows_clipboard():
        for line in Window.reader.ask("clipboard"):
            if line.startswith("{"):
                return json.loads(line).get("clipboard")
        return None

    def expect(self, what, **texts):
        """Waits until every control named in texts (EDIT5="...") shows its text."""
        ids = {name: globals()[name] for name in texts}

        def shown():
            window = self.window.read()
            return window if all(window.text(ids[n]) == t for n, t in texts.items()) else None
        try:
            return wait_for(shown, what)
        except AssertionError:
            window = self.window.read()
            self.fail(f"{what}: " + ", ".join(
                f"{n} shows {window.text(ids[n])!r}, expected {t!r}" for n, t in texts.items()))

    def screenshot(self, name):
        path = os.path.join(OUTPUT, name)
        subprocess.run(["import", "-window", "root", path], check=True)
        return picture.Picture(path)


class Win32DecoderEndToEndTest(UserActions, unittest.TestCase):
    """The decoder window, opened from the converter window's system menu and left open."""

    @classmethod
    def setUpClass(cls):
        cls.converter = Window("converter")
        cls.window = Window("decoder")

    def choose_menu_item(self):
        """With the converter window active (a click into it), Alt+Space opens its system menu
        and H chooses "HEX -> decimal..."; returns the decoder window once it is in front."""
        self.click(EDIT6, window=self.converter)
        wait_for(lambda: self.converter.read().header["foreground"], "the converter in front")
        self.keys("alt+space")
        self.keys("h")
        # In front, and (its activation handled) a control of it focused: the reader sees the
        # program's thread between the two.
        return wait_for(lambda: (w := self.window.read()) and w.header["foreground"]
                        and w.header["focus"] and not w.header["minimized"]
                        and x_windows(DECODER_CAPTION) and w,
                        "the decoder window in front, with the focus")

    def retype(self, text):
        """Selects the entry's whole text and types over it (clicking into it first, unless it
        has the focus)."""
        if self.window.read().header["focus"] != ENTRY:
            self.click(ENTRY)
            wait_for(lambda: self.window.read().header["focus"] == ENTRY, "the click's focus")
        self.keys("ctrl+a")
        self.type(text)

    def only_where_input_runs(self):
        """What the keys do depends neither on the dpi nor on the build: the decoder's input tests
        run where KOVA_E2E_DECODER_INPUT is "yes" (the default; scripts/win32-tests.sh says yes
        once, for x64 at 96 dpi); every run checks the window's place and colours."""
        if DECODER_INPUT != "yes":
            self.skipTest("decoder input tested in another run; place and colours here")

    def test_1_the_system_menu_opens_it_beside_the_converter(self):
        window = self.choose_menu_item()
        self.assertEqual(window.header["clientSize"], [scaled(289), scaled(221)])
        self.assertEqual(window.header["frame"][:2], [scaled(651), scaled(131)])
        self.assertEqual(window.header["focus"], ENTRY, "ready to type into")
        for box in (ENTRY, SIGNED, UNSIGNED, HEX, OTHER, REASON):
            self.assertEqual(window.text(box), "", f"control {box} starts empty")
        self.assertTrue(window.controls[DEVICE]["checked"])
        self.assertEqual(len(x_windows(DECODER_CAPTION)), 1)
        self.assertEqual(len(x_windows(CAPTION)), 1, "the converter window stays")

    def test_2_it_decodes_what_is_typed(self):
        self.only_where_input_runs()
        self.type("A0 86 01 00")
        self.expect("A0 86 01 00 in device order", ENTRY="A0 86 01 00", SIGNED="100000",
                    UNSIGNED="100000", HEX="$000186A0", OTHER="86 A0 00 01", REASON="")
        self.click(SIEMENS)
        self.expect("the same bytes in Siemens order", SIGNED="16818310", OTHER="86 A0 00 01")
        self.retype("86 A0 00 01")
        self.expect("86 A0 00 01 in Siemens order", SIGNED="100000", HEX="$000186A0",
                    OTHER="A0 86 01 00")
        self.retype("FF FF FF FF")
        self.expect("FF FF FF FF", SIGNED="-1", UNSIGNED="4294967295", HEX="$FFFFFFFF")
        self.retype("A0 86 01")
        self.expect("too few digits", SIGNED="", UNSIGNED="", HEX="", OTHER="",
                    REASON="8 hex digits needed, 6 found")
        self.retype("A0 8G 01 00")
        self.expect("a letter that is no hex digit", SIGNED="",
                    REASON='"G" at position 5 is not a hex digit')

    def test_3_colours(self):
        self.retype("A0 8G 01 00")
        window = self.expect("a reason", REASON='"G" at position 5 is not a hex digit')
        shot = self.screenshot("win32-e2e-decoder.png")
        for box in (SIGNED, UNSIGNED, HEX, OTHER):
            inside = picture.inset(window.screen_rect(box), 3)
            self.assertGreater(shot.share(inside, picture.AQUA), 0.5, f"box {box} is aqua")
        reason = window.screen_rect(REASON)
        self.assertGreaterEqual(shot.text_contrast(reason), picture.TEXT_MINIMUM)
        self.assertGreater(shot.share(reason, DARK_RED), 0, "the reason is dark red")

    def test_4_asked_again_it_comes_forward(self):
        self.only_where_input_runs()
        window = self.choose_menu_item()
        self.assertEqual(window.text(ENTRY), "A0 8G 01 00", "the same window, as it was")
        self.assertEqual(len(x_windows(DECODER_CAPTION)), 1)
        Window.reader.ask("minimize decoder")
        wait_for(lambda: self.window.read().header["minimized"], "the decoder minimised")
        window = self.choose_menu_item()
        self.assertEqual(window.text(ENTRY), "A0 8G 01 00", "restored")

    def test_5_closed_it_leaves_the_converter_and_opens_anew(self):
        self.only_where_input_runs()
        Window.reader.ask("close decoder")
        wait_for(lambda: not x_windows(DECODER_CAPTION) and self.window.read() is None,
                 "the decoder window closed")
        self.assertIsNone(Program.process.poll(), "the program runs on")
        self.assertTrue(self.converter.read().header["visible"])
        window = self.choose_menu_item()
        self.assertEqual(window.text(ENTRY), "", "a new decoder window")
        self.assertTrue(window.controls[DEVICE]["checked"])


class Win32DecoderKeysEndToEndTest(UserActions, unittest.TestCase):
    """The decoder window by the keyboard: Ctrl+Shift+D anywhere in the converter window opens
    it or brings it forward, Escape closes it and, in the converter window, nothing. Leaves it
    open, and the converter window as it started."""

    only_where_input_runs = Win32DecoderEndToEndTest.only_where_input_runs

    @classmethod
    def setUpClass(cls):
        cls.converter = Window("converter")
        cls.window = Window("decoder")

    def shortcut(self, from_control):
        """Ctrl+Shift+D with the focus in a control of the converter window; returns the decoder
        window once it is in front."""
        self.click(from_control, window=self.converter)
        wait_for(lambda: self.converter.read().header["focus"] == from_control,
                 "the click's focus in the converter")
        self.keys("ctrl+shift+d")
        return wait_for(lambda: (w := self.window.read()) and w.header["foreground"]
                        and w.header["focus"] and not w.header["minimized"]
                        and x_windows(DECODER_CAPTION) and w,
                        "the decoder window in front, with the focus")

    def test_1_the_shortcut_opens_it_and_brings_it_forward(self):
        self.only_where_input_runs()
        Window.reader.ask("close decoder")
        wait_for(lambda: not x_windows(DECODER_CAPTION) and self.window.read() is None,
                 "the decoder window closed")
        window = self.shortcut(EDIT1)
        self.assertEqual(window.text(ENTRY), "", "a new decoder window")
        self.type("A0 86 01 00")
        self.expect("A0 86 01 00 in device order", SIGNED="100000")
        window = self.shortcut(EDIT9)
        self.assertEqual(window.text(ENTRY), "A0 86 01 00", "the same window, brought forward")
        self.assertEqual(len(x_windows(DECODER_CAPTION)), 1)
        converter = self.converter.read()
        self.assertEqual((converter.text(EDIT1), converter.text(EDIT5)), ("0", "00 80"),
                         "nothing typed or converted in the converter window")

    def test_2_escape_closes_it_wherever_the_focus_is(self):
        self.only_where_input_runs()
        for control in (ENTRY, SIGNED, DEVICE):
            self.shortcut(EDIT6)
            self.click(control)
            wait_for(lambda: self.window.read().header["focus"] == control,
                     f"the focus in control {control}")
            self.keys("Escape")
            wait_for(lambda: not x_windows(DECODER_CAPTION) and self.window.read() is None,
                     f"Escape in control {control} closing the decoder")
            self.assertIsNone(Program.process.poll(), "the program runs on")

    def test_3_escape_leaves_the_converter_window(self):
        self.only_where_input_runs()
        self.click(EDIT6, window=self.converter)
        wait_for(lambda: self.converter.read().header["focus"] == EDIT6, "the click's focus")
        self.keys("Escape")
        # The shortcut after Escape still finds the converter window, which opens the decoder
        # again for the converter window's tests.
        self.shortcut(EDIT1)
        self.assertEqual(len(x_windows(CAPTION)), 1)
        self.assertIsNone(Program.process.poll(), "the program runs on")
        self.assertTrue(self.converter.read().header["visible"])


class Win32AboutEndToEndTest(UserActions, unittest.TestCase):
    """The About box, from the converter window's system menu: Alt+Space, then Up to the menu's
    last item and Enter (its access key A would choose Wine's own "About Wine" first, an item
    Windows' system menu does not have). It names the release, the licence and where the notices
    are; Escape closes it and the converter window is as it was."""

    @classmethod
    def setUpClass(cls):
        cls.converter = Window("converter")
        cls.window = Window("about")

    def test_1_the_system_menu_shows_it_and_escape_closes_it(self):
        before = self.converter.read()
        shown = {box: before.text(box) for box in (EDIT1, EDIT5, EDIT6, EDIT8)}
        self.click(EDIT6, window=self.converter)
        wait_for(lambda: self.converter.read().header["foreground"], "the converter in front")
        self.keys("alt+space")
        self.keys("Up")
        self.keys("Return")
        box = wait_for(lambda: (w := self.window.read()) and w.header["foreground"] and w,
                       "the About box in front")
        texts = "\n".join(c["text"] for c in box.controls.values())
        self.assertIn(f"kova-pb-dp {VERSION}", texts)
        self.assertIn("Free software under the MIT licence.", texts)
        self.assertIn("Third-party notices: THIRD-PARTY-NOTICES.txt beside kova-pb-dp.exe", texts)
        self.assertNotIn(".invalid", texts)
        self.keys("Escape")
        wait_for(lambda: self.window.read() is None, "Escape closing the About box")
        after = wait_for(lambda: (w := self.converter.read()) and w.header["foreground"] and w,
                         "the converter window in front again")
        self.assertEqual({box: after.text(box) for box in shown}, shown)
        self.assertIsNone(Program.process.poll(), "the program runs on")


class Win32EndToEndTest(UserActions, unittest.TestCase):
    """The converter window, with the decoder window open beside it."""

    @classmethod
    def setUpClass(cls):
        cls.program = Program.process
        cls.xid = Program.xid
        cls.window = Window().read()

    # --- the tests, in the order a user meets the window ------------------------------------

    def test_1_opens_with_the_stored_texts(self):
        window = self.window.read()
        self.assertEqual(window.header["clientSize"], [scaled(443), scaled(391)])
        self.assertEqual(window.text(EDIT5), "00 80")
        self.assertEqual(window.text(EDIT2), "80 00")
        self.assertEqual(window.text(EDIT8), "0")
        self.assertEqual(window.text(EDIT9), "0")
        self.assertTrue(window.controls[WRITE]["checked"])
        self.assertFalse(window.labels[LABEL1_TEXT]["visible"])
        self.assertEqual(window.controls[EDIT1]["limit"], 11)

    def test_2_typing_and_choosing(self):
        self.click(EDIT1)
        self.keys("ctrl+a")
        self.type("100")
        self.expect("typing P = 100", EDIT1="100", EDIT5="64 80 00 00", EDIT2="80 64 00 00")
        self.click(READ)
        self.expect("choosing Read", EDIT5="64 B0 00 00", EDIT2="B0 64 00 00")
        # A click on the item already selected changes nothing; the operand side stays.
        self.click(READ)
        self.expect("clicking Read again", EDIT5="64 B0 00 00", EDIT8="0", EDIT9="0")
        self.click(WRITE)
        self.expect("choosing Write", EDIT5="64 80 00 00")

    def test_3_pasting_and_the_length_limit(self):
        self.paste(EDIT6, "100000")
        self.expect("pasting 100000", EDIT6="100000", EDIT8="A0 86 01 00", EDIT9="86 A0 00 01")
        self.paste(EDIT6, "123456789012345")
        self.expect("an over-long paste", EDIT6="12345678901")
        self.click(EDIT1)
        self.keys("ctrl+a")
        self.type("99999999999999")
        self.expect("over-long typing", EDIT1="99999999999")

    def test_4_tab_selects_the_whole_text(self):
        self.click(EDIT1)
        self.keys("Tab")
        window = wait_for(lambda: (w := self.window.read()).header["focus"] == EDIT2 and w,
                          "the focus in the next tab stop")
        self.assertEqual(window.controls[EDIT2]["selection"], [0, len(window.text(EDIT2))])

    def test_5_narrow_boxes_show_their_first_pair(self):
        # After a conversion, whatever was done in them, each narrow opcode box shows its first
        # pair at its left once the focus has left it (the character at the left edge of its
        # formatting rectangle is the first), and while Tab has it.
        narrow = (EDIT2, EDIT5)  # in tab order
        self.click(EDIT1)
        self.keys("ctrl+a")
        self.type("100")
        self.expect("typing P = 100", EDIT5="64 80 00 00", EDIT2="80 64 00 00")

        def focused(control_id):
            return wait_for(lambda: (w := self.window.read()).header["focus"] == control_id
                            and w, f"the focus in control {control_id}")

        def expect_starts(after):
            def shown():
                window = self.window.read()
                return window if all(window.controls[box]["firstShown"] == 0
                                     for box in narrow) else None
            try:
                wait_for(shown, after)
            except AssertionError:
                window = self.window.read()
                self.fail(f"after {after}: " + ", ".join(
                    f"box {box} starts at character {window.controls[box]['firstShown']}"
                    for box in narrow))

        def expect_entered_by_keyboard(box):
            window = focused(box)
            control = window.controls[box]
            self.assertEqual(control["selection"], [0, len(control["text"])], box)
            self.assertEqual(control["caret"], 0, f"the caret at the start of box {box}")
            self.assertEqual(control["firstShown"], 0, box)

        # Tab through both narrow boxes and on.
        for box in narrow:
            self.keys("Tab")
            expect_entered_by_keyboard(box)
        self.keys("Tab")
        focused(EDIT6)
        expect_starts("Tab through both boxes and on")
        # Ctrl+A in a box, then a click elsewhere; a click and End in a box, then Tab away.
        for box in narrow:
            self.click(box, dx=8)
            focused(box)
            self.keys("ctrl+a")
            self.click(EDIT6, dx=10)
            focused(EDIT6)
            expect_starts(f"Ctrl+A in box {box} and a click elsewhere")
            self.click(box, dx=20)
            focused(box)
            self.keys("End")
            wait_for(lambda: self.window.read().controls[box]["firstShown"] > 0,
                     f"End scrolling box {box}")
            self.keys("Tab")
            wait_for(lambda: self.window.read().header["focus"] != box, f"Tab out of box {box}")
            expect_starts(f"End in box {box} and Tab away")
        # Shift+Tab back into the boxes.
        self.click(EDIT6, dx=30)
        focused(EDIT6)
        for box in reversed(narrow):
            self.keys("shift+Tab")
            expect_entered_by_keyboard(box)
        expect_starts("Shift+Tab back into them")
        self.screenshot("win32-e2e-narrow-boxes.png")

    def test_6_warning_and_colours(self):
        self.paste(EDIT1, "9999999999")
        wait_for(lambda: self.window.read().labels[LABEL1_TEXT]["visible"], "the warning")
        self.paste(EDIT6, "5")
        wait_for(lambda: not self.window.read().labels[LABEL1_TEXT]["visible"],
                 "the value's handler, which ran last, hiding the warning")
        self.paste(EDIT1, "99999999999")  # a change that keeps the number too big
        self.expect("pasting 99999999999", EDIT1="99999999999")
        window = wait_for(lambda: (w := self.window.read()).labels[LABEL1_TEXT]["visible"]
                          and w, "the warning again")
        shot = self.screenshot("win32-e2e-warning.png")
        origin = window.header["clientOrigin"]

        def on_screen(rect):
            return (origin[0] + rect[0], origin[1] + rect[1], rect[2], rect[3])
        for box in (EDIT2, EDIT5, EDIT8, EDIT9):
            inside = picture.inset(on_screen(window.controls[box]["rect"]), 3)
            self.assertGreater(shot.share(inside, picture.AQUA), 0.5, f"box {box} is aqua")
        label = on_screen(window.labels[LABEL1_TEXT]["rect"])
        self.assertGreater(shot.share(label, picture.RED), 0.5, "the warning is red")

    def test_7_closes(self):
        Window.reader.ask("close")
        self.assertEqual(self.program.wait(timeout=WAIT), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
