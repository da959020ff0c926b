# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The browser engines the page is tested in, each with what its driver allows beyond the
common methods (run a script, load, click, type, show a screen; see selenium_browser.py):

    chromium  Debian's Chromium through chromedriver: the DevTools protocol ("cdp"), touch
              input ("touch") and a finger's coarse pointer ("finger"), the clipboard
              ("clipboard"), Ctrl+Z ("undo"), another browser's name and touch points ("agent")
    webkit    Debian's WebKitGTK through WebKitWebDriver: a mouse, no touch input, no clipboard,
              a Ctrl+Z that undoes nothing; another browser's name, in a browser started with it
              ("agent"), and no touch points
    firefox   Debian's Firefox ESR through WebDriver BiDi: a mouse, touch input, Ctrl+Z; no
              clipboard

An engine without a finger shows every screen at its size with a mouse.

A test that needs more than its engine allows says so with `needs`, and is skipped there with the
reason."""

import atexit
import contextlib
import importlib

ENGINES = ("chromium", "webkit", "firefox")
_shared = {}


def start(engine):
    """A new browser of the engine; the caller closes it."""
    if engine not in ENGINES:
        raise ValueError(f"no engine {engine!r} (one of {', '.join(ENGINES)})")
    browser = importlib.import_module(engine).Browser()
    if engine == "chromium":
        browser.cdp("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    return browser


def shared(engine):
    """One browser of the engine for every test module of this run, closed at its end."""
    if engine not in _shared:
        browser = start(engine)
        _shared[engine] = browser
        atexit.register(browser.close)
    return _shared[engine]


@contextlib.contextmanager
def named_as(engine, agent):
    """A browser of the engine whose pages see the name `agent` (an agents.Agent) gives itself,
    showing them on its screen, and the screen as shown (browser, screen): the run's own
    Chromium, with the agent's touch points too, until the block ends; a WebKit of its own,
    started with the name, with WebKitGTK's touch points (none) and a mouse. The engine needs
    the capability "agent"."""
    if engine == "webkit":
        with importlib.import_module(engine).Browser(user_agent=agent.user_agent) as browser:
            yield browser, browser.show_screen(agent.screen)
        return
    browser = shared(engine)
    if "agent" not in browser.capabilities:
        raise ValueError(f"{engine}'s driver cannot give the browser another name")
    before = browser.screen
    screen = browser.show_screen(agent.screen, agent)
    try:
        yield browser, screen
    finally:
        browser.show_screen(before or agent.screen)  # and the browser's own name again


def needs(*capabilities):
    """Marks a test that needs these capabilities of the engine's driver (checked by
    PageTestCase before the page is loaded)."""
    def mark(test):
        test.needs = frozenset(capabilities)
        return test
    return mark


def missing(browser, test_case):
    """What the test (its method or its class) needs that the browser's driver does not allow,
    as a reason to skip."""
    method = getattr(test_case, test_case._testMethodName)
    wanted = getattr(type(test_case), "needs", frozenset()) | getattr(method, "needs", frozenset())
    lacking = wanted - browser.capabilities
    if lacking:
        return f"{browser.engine}'s driver: no {', '.join(sorted(lacking))}"
    return None
