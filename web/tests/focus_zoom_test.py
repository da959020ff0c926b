# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end tests of the page's viewport, in a real browser that gives the page the name and
the touch points of another (agents.py; Chromium acting as a phone, tablet or desktop browser, or
a WebKit started with that name): as the browsers of iPhones and iPads, every entry a person
types into, in both windows, is focused by a tap with the viewport's largest scale at 1, which
stops WebKit there from zooming into the small entry, and the window shows as everywhere else;
as any other browser, the viewport leaves pinch-zoom free. In both cases what is typed converts.
An engine whose driver has no touch input clicks where a finger would tap; one that cannot
rename its browser (Firefox) runs the checks with its own name only.

The test command runs them with the phones' and tablets' tests (page_touch_test.py) in Chromium
and with every other test of the page in WebKit and Firefox (page_engine_test.py); the web app's
tests (webapp_test.py) run them on the app. Alone:

Usage: focus_zoom_test.py --page PATH --layout PATH [--engine ENGINE] [unittest options]"""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "testing"))

import agents  # noqa: E402
import engines  # noqa: E402
import expected  # noqa: E402
import screens  # noqa: E402
from decoder_test import PREFIX, VIEW_SCRIPT  # noqa: E402
from page_session import PageSession, PageTestCase, run_page_tests  # noqa: E402
from selenium_browser import element_centre  # noqa: E402

PLACE_TOLERANCE = 0.02  # CSS pixels: layout rounds to 1/64 px
SCALE_TOLERANCE = 0.01  # of the visual viewport's scale after a pinch
MIN_FREE_ZOOM = 2  # the largest scale a viewport may allow at least, where it must not limit it
DECODER_CASE = next(case for case in json.loads(
    (ROOT / "testing" / "decoder_cases.json").read_text(encoding="utf-8"))["cases"]
    if case["order"] == "device" and case["reason"] == "")

VIEWPORT_SCRIPT = """
return {
    agent: navigator.userAgent,
    touchPoints: navigator.maxTouchPoints,
    viewport: document.querySelector('meta[name="viewport"]').content,
    scale: visualViewport.scale,
    focus: document.activeElement.id,
};
"""


def viewport_settings(content):
    """A viewport's settings by name: "width=device-width, initial-scale=1" gives
    {"width": "device-width", "initial-scale": "1"}. Browsers take commas and semicolons."""
    settings = {}
    for part in content.replace(";", ",").split(","):
        name, _, value = part.partition("=")
        if name.strip():
            settings[name.strip().lower()] = value.strip().lower()
    return settings


def leaves_zoom_free(settings):
    return (settings.get("user-scalable", "yes") not in ("no", "0")
            and float(settings.get("maximum-scale", "10")) >= MIN_FREE_ZOOM)


class FocusZoomChecks:
    """The tests, for a test case whose open_in(browser) loads the page to be tested in the
    browser and returns its PageSession."""

    @engines.needs("agent")
    def test_no_zoom_into_an_entry_on_iphones_and_ipads(self):
        for agent in agents.IOS_AGENTS:
            with self.subTest(agent=agent.name):
                self.expect_as(agent)

    @engines.needs("agent")
    def test_pinch_zoom_stays_free_as_other_browsers(self):
        for agent in agents.OTHER_AGENTS:
            with self.subTest(agent=agent.name):
                self.expect_as(agent)

    def test_pinch_zoom_stays_free_under_the_browsers_own_name(self):
        screen = self.browser.show_screen(agents.DESKTOP)
        page = self.open_in(self.browser)
        self.expect_entries(page, screen, ios=False)

    def expect_as(self, agent):
        with engines.named_as(self.browser.engine, agent) as (browser, screen):
            page = self.open_in(browser)
            seen = page.run(VIEWPORT_SCRIPT)
            self.assertEqual(seen["agent"], agent.user_agent)
            if seen["touchPoints"] != agent.touch_points and agents.told_apart_only_by_touch(agent):
                self.skipTest(f"{browser.engine}'s driver: no {agent.touch_points} touch points")
            self.expect_entries(page, screen, agent.ios)

    def expect_entries(self, page, screen, ios):
        """Each entry of both windows, tapped and typed into: with `ios` focused with the
        viewport's largest scale at 1 and the page at scale 1, else with pinch-zoom free; the
        window as it shows on any browser on that screen, and what is typed converted."""
        self.expect_window(page, screen)
        for entry, text in (("Edit1", "100"), ("Edit6", "100000")):
            self.type_into(page, screen, entry, text, ios)
        state = page.state()
        opcode, operand = expected.opcode("100", "Write"), expected.operand("100000")
        self.assertEqual((state["Edit5"], state["Edit2"], state["Edit8"], state["Edit9"]),
                         (opcode.device, opcode.siemens, operand.device, operand.siemens))
        self.press(page, screen, "DecoderLink")
        page.browser.run_async(VIEW_SCRIPT, "decoder")
        self.type_into(page, screen, PREFIX + "Edit1", DECODER_CASE["entry"], ios)
        self.assertEqual(page.run("return document.getElementById(arguments[0]).value",
                                  PREFIX + "Edit2"), DECODER_CASE["signed"])
        if page.has("cdp"):
            self.expect_pinch(page, PREFIX + "Edit1", 1 if ios else 2)

    def expect_window(self, page, screen):
        """The window at the scale this screen gives it, every control at its stored place."""
        shown = screens.geometry(page.browser, page.model)
        self.assertEqual(shown["viewport"], [screen.width, screen.height])
        scale = screen.expected_scale(page.model["clientSize"])
        self.assertAlmostEqual(shown["form"][2], page.model["clientSize"][0] * scale,
                               delta=PLACE_TOLERANCE)
        for name, stored in screens.stored_rects(page.model).items():
            for got, want in zip(shown["controls"][name], stored):
                self.assertAlmostEqual(got, want * scale, delta=PLACE_TOLERANCE, msg=name)

    def press(self, page, screen, element_id):
        """A tap on a touch screen where the driver has touch input, else a click."""
        if screen.touch and page.has("touch"):
            page.browser.tap(*element_centre(page.browser, element_id))
        else:
            page.click(element_id)

    def type_into(self, page, screen, entry, text, ios):
        self.press(page, screen, entry)
        seen = page.run(VIEWPORT_SCRIPT)
        self.assertEqual(seen["focus"], entry)
        settings = viewport_settings(seen["viewport"])
        # The page is laid out at the screen's width and starts unzoomed, as before.
        self.assertEqual((settings.get("width"), settings.get("initial-scale")),
                         ("device-width", "1"), seen)
        if ios:
            self.assertEqual(float(settings.get("maximum-scale", "nan")), 1, seen)
            self.assertEqual(seen["scale"], 1, seen)
        else:
            self.assertTrue(leaves_zoom_free(settings), seen)
        page.ctrl("a")
        if screen.touch and page.has("touch"):
            page.browser.insert_text(text)  # the on-screen keyboard's typing
        else:
            page.keys(text)
        self.assertEqual(page.run("return document.activeElement.value"), text)

    def expect_pinch(self, page, element_id, scale):
        """Two fingers spreading to twice the size: the scale the viewport lets them reach.
        (Headless Chromium pinches only as a touchpad does; the viewport limits both alike.)"""
        x, y = element_centre(page.browser, element_id)
        page.browser.cdp("Input.synthesizePinchGesture",
                         {"x": x, "y": y, "scaleFactor": 2, "relativeSpeed": 800})
        page.browser.next_frames()
        self.assertAlmostEqual(page.run("return visualViewport.scale"), scale,
                               delta=SCALE_TOLERANCE)


class PageFocusZoomTest(FocusZoomChecks, PageTestCase):
    """The single-file page, opened from disk."""

    def open_in(self, browser):
        page = PageSession(browser, self.PAGE, self.MODEL)
        page.load()
        return page


if __name__ == "__main__":
    run_page_tests(__doc__, sys.modules[__name__])
