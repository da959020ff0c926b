# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end tests of kova-pb-dp.html on phones and tablets, in a real browser acting as a
mobile browser with touch input (headless Chromium unless --engine names another, engines.py;
and on a desktop with a mouse for comparison): the whole window scaled as one on every screen,
taps doing what clicks do, and the hints the entries give an on-screen keyboard. An engine whose
driver has no finger shows each screen's size with a mouse. The viewport's tests as iPhones',
iPads' and other browsers (focus_zoom_test.py) run in the same browser, and with
--decoder-layout the decoder window's (decoder_test.py).

Usage: page_touch_test.py --page PATH --layout PATH [--decoder-layout PATH] [--engine ENGINE]
       [unittest options]"""

import pathlib
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "testing"))

import decoder_test  # noqa: E402  the decoder window's tests, run in the same browser
import focus_zoom_test  # noqa: E402  and the viewport's, which tap into both windows
import expected  # noqa: E402
import screens  # noqa: E402
from engines import needs  # noqa: E402
from page_session import PageSession, PageTestCase, run_page_tests  # noqa: E402
from selenium_browser import element_centre  # noqa: E402

PLACE_TOLERANCE = 0.02  # CSS pixels: layout rounds to 1/64 px
SCALE_TOLERANCE = 1e-4
MIN_SHARPNESS_SHARE = 0.8  # of the sharpness of text drawn at twice the pixels

PAGE = None  # set from the command line
MODEL = None


def text_sharpness(shot, height):
    """The share of near-black pixels among the grey ones in the top `height` rows, where the
    black texts and frames lie on the light window face: an enlarged picture blurs the black
    stems into greys."""
    dark = grey = 0
    for y in range(height):
        for x in range(shot.width):
            red, green, blue = shot.pixel(x, y)
            if max(red, green, blue) - min(red, green, blue) > 16:
                continue  # a coloured part: the aqua boxes, the checked radio
            if red < 64:
                dark += 1
            elif red < 200:
                grey += 1
    return dark / (dark + grey)


# What shows where script cannot run: the windows, and the note in their place.
NO_SCRIPT_SCRIPT = """
const note = document.getElementById("NoScript");
const r = note ? note.getBoundingClientRect() : null;
return {
    windows: [...document.querySelectorAll(".form")].map((form) => form.checkVisibility()),
    note: note && note.checkVisibility() ? note.innerText : null,
    rect: r ? [r.left, r.top, r.width, r.height] : null,
    extent: document.documentElement.scrollWidth,
};
"""


def screen_named(name):
    return next(screen for screen in screens.SCREENS if screen.name == name)


class TouchPageTestCase(PageTestCase):
    """One browser for every screen: each test sets its screen and loads the page."""

    def show_on(self, screen):
        """Loads the page on the screen; returns the screen as the engine shows it, and what
        shows of the page."""
        shown_screen = self.browser.show_screen(screen)
        self.page = PageSession(self.browser, PAGE, MODEL)
        self.page.load()
        return shown_screen, screens.geometry(self.browser, MODEL)

    def expect_whole_window(self, screen, shown):
        scale = shown["form"][2] / MODEL["clientSize"][0]
        self.assertAlmostEqual(scale, screen.expected_scale(MODEL["clientSize"]),
                               delta=SCALE_TOLERANCE)
        self.assertEqual(shown["coarse"], screen.touch)
        # The browser lays the page out at the screen's own width (a mobile browser widens the
        # layout to what overflows it), and the page reaches no further than the screen, but for
        # the links below the window where the window fills the screen's height.
        self.assertEqual(shown["viewport"], [screen.width, screen.height])
        self.assertLessEqual(shown["extent"][0], screen.width)
        links_bottom = self.page.run(
            "return document.querySelector('.page-links').getBoundingClientRect().bottom + scrollY")
        self.assertLessEqual(shown["extent"][1], max(screen.height, round(links_bottom)))
        left, top, width, height = shown["form"]
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(left + width, screen.width + PLACE_TOLERANCE)
        self.assertLessEqual(top + height, screen.height + PLACE_TOLERANCE)
        self.assertAlmostEqual(height, MODEL["clientSize"][1] * scale, delta=PLACE_TOLERANCE)
        for name, stored in screens.stored_rects(MODEL).items():
            for got, want in zip(shown["controls"][name], stored):
                self.assertAlmostEqual(got, want * scale, delta=PLACE_TOLERANCE, msg=name)
        return scale

    def centre(self, element_id):
        return element_centre(self.browser, element_id)


class ScreensTest(TouchPageTestCase):
    def test_whole_window_at_one_scale_on_every_screen(self):
        for asked in screens.SCREENS:
            with self.subTest(screen=asked.name):
                screen, shown = self.show_on(asked)
                scale = self.expect_whole_window(screen, shown)
                if self.page.has("cdp"):
                    self.assertEqual(self.browser.network_requests(), [self.page.url])
                self.assertEqual(self.browser.console_messages(), [])
                self.assertLessEqual(scale, screens.MAX_SCALE)
                if screen.portrait_phone:  # fills the width
                    self.assertAlmostEqual(scale * MODEL["clientSize"][0], screen.width,
                                           delta=PLACE_TOLERANCE)
                if not screen.touch and screen.width >= MODEL["clientSize"][0]:
                    self.assertEqual(scale, 1)  # at its stored size, in every pixel

    def test_turning_the_device_refits_the_window(self):
        upright = screens.WIDE_PHONE
        self.show_on(upright)
        self.page.retype("Edit6", "100000")
        for asked in (upright.turned(), upright):
            screen = self.browser.show_screen(asked)
            self.expect_whole_window(screen, screens.geometry(self.browser, MODEL))
            self.assertEqual(self.page.state()["Edit8"], expected.operand("100000").device)

    @needs("cdp")
    def test_says_it_needs_javascript_where_script_cannot_run(self):
        # Where script cannot run (a page opened from the Files app of an iPhone), a window whose
        # boxes never change would pass for a working one: a plain note stands in its place,
        # within the phone's width, and says what to do on an iPhone or iPad.
        screen = screens.SCREENS[0]
        self.browser.show_screen(screen)
        self.browser.cdp("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.page = PageSession(self.browser, PAGE, MODEL)
            self.page.load()
            shown = self.page.run(NO_SCRIPT_SCRIPT)
        finally:
            self.browser.cdp("Emulation.setScriptExecutionDisabled", {"value": False})
        self.assertEqual(shown["windows"], [False])
        self.assertIsNotNone(shown["note"])
        for words in ("needs JavaScript", "iPhone or iPad", "Safari", "Add to Home Screen"):
            self.assertIn(words, shown["note"])
        self.assertGreaterEqual(shown["rect"][0], 0)
        self.assertLessEqual(shown["rect"][0] + shown["rect"][2], screen.width)
        self.assertLessEqual(shown["extent"], screen.width)  # no sideways scrolling

    @needs("cdp")
    def test_pinch_zoom_stays_possible(self):
        # Headless Chromium pinches only as a touchpad does (its synthetic touch pinch does
        # nothing, on any page); the page's viewport allows the zoom either way.
        self.show_on(screen_named("narrow phone"))
        x, y = self.centre("Edit1")
        self.browser.cdp("Input.synthesizePinchGesture",
                         {"x": x, "y": y, "scaleFactor": 2, "relativeSpeed": 800})
        self.browser.next_frames()
        self.assertAlmostEqual(self.page.run("return visualViewport.scale"), 2, delta=0.01)

    @needs("cdp")
    def test_text_drawn_at_the_final_scale(self):
        # Scaled twice, the window is drawn afresh at twice its size, as sharp as on a screen of
        # twice the pixels, not enlarged from a picture at its stored size.
        large = screens.Screen("large tablet at one pixel per CSS pixel", 1366, 1024, 1, True)
        dense = screens.Screen("desktop, twice the pixels", 800, 600, 2, False)
        with tempfile.TemporaryDirectory() as folder:
            self.show_on(large)
            scaled = self.page.screenshot(folder)
            self.show_on(dense)
            twice = self.page.screenshot(folder)
        self.assertEqual((scaled.width, scaled.height), (twice.width, twice.height))
        # Over the controls above the memo. Measured here on the whole window: 0.24 scaled, 0.23
        # at twice the pixels, 0.06 for a picture enlarged.
        controls = 2 * next(c for c in MODEL["controls"] if c["kind"] == "memo")["rect"][1]
        self.assertGreaterEqual(text_sharpness(scaled, controls),
                                MIN_SHARPNESS_SHARE * text_sharpness(twice, controls))


@needs("touch")
class TouchTest(TouchPageTestCase):
    """Taps on the smallest and a larger touch screen."""
    SCREENS = [screen_named("narrow phone"), screen_named("tablet")]


    def caret_point(self, entry_id, position):
        """Where a finger puts the caret of an entry not focused before `position`: the start of
        the entry's text, as drawn scaled, plus the scaled width of the text before it."""
        return self.page.run("""
            const [id, position] = arguments;
            const entry = document.getElementById(id);
            const style = getComputedStyle(entry);
            const r = entry.getBoundingClientRect();
            const scale = r.width / entry.offsetWidth;
            const context = document.createElement("canvas").getContext("2d");
            context.font = style.font;
            const before = context.measureText(entry.value.slice(0, position)).width;
            const start = parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
            return [r.left + (start + before) * scale, r.top + r.height / 2];
        """, entry_id, position)

    def test_a_tap_puts_the_caret_where_the_finger_is(self):
        for screen in self.SCREENS:
            with self.subTest(screen=screen.name):
                self.show_on(screen)
                self.browser.tap(*self.centre("Edit1"))
                self.assertEqual(self.page.state()["focus"], "Edit1")
                self.page.ctrl("a")
                self.browser.insert_text("123456")  # the keyboard's typing
                self.browser.tap(*self.centre("Edit6"))
                for position in (3, 1, 6):
                    self.browser.tap(*self.caret_point("Edit1", position))
                    state = self.page.state()
                    self.assertEqual((state["focus"], state["selection"]),
                                     ("Edit1", [position, position]))
                    self.browser.tap(*self.centre("Edit6"))
                self.browser.tap(*self.caret_point("Edit1", 3))
                self.browser.insert_text("9")
                state = self.page.state()
                self.assertEqual(state["Edit1"], "1239456")
                self.expect_opcode(state, "1239456", "Write")

    def expect_opcode(self, state, entry, mode):
        shown = expected.opcode(entry, mode)
        self.assertEqual((state["Edit5"], state["Edit2"], state["tooBig"]),
                         (shown.device, shown.siemens, shown.too_big), state)

    def test_taps_on_the_choice_act_as_clicks(self):
        for screen in self.SCREENS:
            with self.subTest(screen=screen.name):
                self.show_on(screen)
                page = self.page
                self.browser.tap(*self.centre("RadioGroup1Read"))  # the circle
                state = page.state()
                self.assertEqual(state["itemIndex"], 1)
                self.expect_opcode(state, "0", "Read")
                page.run("document.getElementById('Edit2').value = 'marker'")
                self.browser.tap(*self.text_of_item("RadioGroup1ReadItem"))  # selected: runs nothing
                self.assertEqual(page.state()["Edit2"], "marker")
                self.browser.tap(*self.text_of_item("RadioGroup1WriteItem"))  # the caption
                state = page.state()
                self.assertEqual(state["itemIndex"], 0)
                self.expect_opcode(state, "0", "Write")
                self.assertEqual((state["Edit8"], state["Edit9"]), ("0", "0"))

    def text_of_item(self, item_id):
        """The middle of a radio item's caption, right of its circle."""
        return self.page.run("""
            const item = document.getElementById(arguments[0]);
            const range = document.createRange();
            range.selectNodeContents(item);
            range.setStartAfter(item.querySelector("input"));
            const r = range.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        """, item_id)

    def test_typing_and_pasting_after_a_tap_convert(self):
        cases = [("Edit1", "$FFFF", "Read"), ("Edit1", "0x7fff", "Write"),
                 ("Edit6", "-2147483648", None), ("Edit6", "9999999999", None)]
        for screen in self.SCREENS:
            self.show_on(screen)
            for entry, text, mode in cases:
                with self.subTest(screen=screen.name, entry=entry, text=text):
                    if mode:
                        item = f"RadioGroup1{mode}"
                        if self.page.state()["itemIndex"] != ["Write", "Read"].index(mode):
                            self.browser.tap(*self.centre(item))
                    arrivals = ("typed", "pasted") if self.page.has("clipboard") else ("typed",)
                    for arrive in arrivals:
                        self.browser.tap(*self.centre(entry))
                        self.page.ctrl("a")
                        if arrive == "typed":
                            self.browser.insert_text(text)
                        else:
                            self.page.set_clipboard(text)
                            self.page.ctrl("v")
                        state = self.page.state()
                        self.assertEqual(state[entry], text)
                        if mode:
                            self.expect_opcode(state, text, mode)
                        else:
                            shown = expected.operand(text)
                            self.assertEqual((state["Edit8"], state["Edit9"], state["tooBig"]),
                                             (shown.device, shown.siemens, shown.too_big))


class KeyboardTest(TouchPageTestCase):
    def test_entries_ask_for_a_plain_keyboard_with_letters(self):
        self.show_on(screen_named("narrow phone"))
        hints = self.page.run("""
            // WebKitGTK, unlike Safari, has no enterKeyHint property: there the page's own.
            return [...document.querySelectorAll(".edit")].map((e) => [e.id, e.readOnly, {
                inputMode: e.inputMode,
                enterKeyHint: "enterKeyHint" in e ? e.enterKeyHint : e.getAttribute("enterkeyhint"),
                autocorrect: e.getAttribute("autocorrect"), autocapitalize: e.autocapitalize,
                spellcheck: e.spellcheck, autocomplete: e.autocomplete}]);""")
        plain = {"autocorrect": "off", "autocapitalize": "none", "spellcheck": False,
                 "autocomplete": "off"}
        writable = [name for name, read_only, _ in hints if not read_only]
        self.assertEqual(writable, ["Edit1", "Edit6"])
        for name, read_only, hint in hints:
            if read_only:
                continue
            enter = "next" if name != writable[-1] else "done"
            self.assertEqual(hint, {**plain, "inputMode": "text", "enterKeyHint": enter}, name)

    @needs("touch", "finger")
    def test_enter_moves_on_from_the_first_entry_on_a_touch_screen(self):
        self.show_on(screen_named("narrow phone"))
        self.page.retype("Edit6", "100000")
        self.browser.tap(*self.centre("Edit1"))
        self.browser.insert_text("5")
        self.page.keys(Keys.ENTER)
        state = self.page.state()
        self.assertEqual((state["focus"], state["selection"]), ("Edit6", [0, 6]))
        self.assertEqual(state["Edit1"], "05")
        self.page.keys(Keys.ENTER)  # done: the keyboard goes away with the focus
        self.assertEqual(self.page.state()["focus"], "")

    def test_enter_does_nothing_with_a_mouse(self):
        self.show_on(screen_named("desktop"))
        self.page.retype("Edit1", "5")
        self.page.keys(Keys.ENTER)
        state = self.page.state()
        self.assertEqual((state["focus"], state["Edit1"]), ("Edit1", "5"))


if __name__ == "__main__":
    run_page_tests(__doc__, sys.modules[__name__], decoder_test, focus_zoom_test)
