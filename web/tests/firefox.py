# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Debian's headless Firefox ESR, driven through WebDriver BiDi by puppeteer-core (Debian has no
geckodriver): firefox_bridge.mjs runs in Node and takes this object's commands, one JSON line
each. Every wait has a time limit, so a hung browser fails the run instead of stalling it."""

import base64
import dataclasses
import json
import pathlib
import select
import subprocess
import time

import screens
from selenium_browser import FRAMES_SCRIPT, element_centre

HERE = pathlib.Path(__file__).resolve().parent
BRIDGE = HERE / "firefox_bridge.mjs"
COMMAND_TIMEOUT = 30  # seconds for any one command
START_TIMEOUT = 60  # a browser's start, on a busy machine
DESKTOP = screens.Screen("desktop browser window", 800, 600, 1, False)


class BrowserError(RuntimeError):
    pass


class Browser:
    """One headless Firefox for several page loads. Use as a context manager."""

    engine = "firefox"
    # Touch input (taps) and Ctrl+Z. Firefox fixes its pointer when it starts, and this one has a
    # mouse: a finger's pointer (coarse) would take a second Firefox, about 4 s of processor time
    # more, for rules the page's script computes alike in every engine and Chromium tests. No
    # clipboard access for the page, no drag and drop, no DevTools protocol.
    capabilities = frozenset({"touch", "undo"})

    def __init__(self):
        self._process = subprocess.Popen(
            ["node", str(BRIDGE)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            cwd=HERE, text=True, encoding="utf-8")
        self._next_id = 0
        self.screen = None
        self.driver = None  # no WebDriver: the tests that need one do not run here
        self.version = self._command("start", timeout=START_TIMEOUT)
        self._command("screen", width=DESKTOP.width, height=DESKTOP.height,
                      pixelRatio=DESKTOP.pixel_ratio)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self._process.poll() is None:
            try:
                self._command("close", timeout=COMMAND_TIMEOUT)
            except BrowserError:
                pass
            self._process.stdin.close()
            try:
                self._process.wait(COMMAND_TIMEOUT)
            except subprocess.TimeoutExpired:
                self._process.kill()  # the bridge this object started, by its own handle
                self._process.wait()

    def _command(self, command, timeout=COMMAND_TIMEOUT, **params):
        self._next_id += 1
        request = {"id": self._next_id, "command": command, **params}
        self._process.stdin.write(json.dumps(request) + "\n")
        self._process.stdin.flush()
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._process.stdout], [], [], left)[0]:
                raise BrowserError(f"Firefox did not answer {command} within {timeout} s")
            line = self._process.stdout.readline()
            if not line:
                raise BrowserError(f"the Firefox bridge ended during {command}")
            reply = json.loads(line)
            if reply["id"] == self._next_id:
                break
        if "error" in reply:
            raise BrowserError(f"{command}: {reply['error']}")
        return reply["value"]

    def show_screen(self, screen):
        """Shows the page at the screen's size and pixel ratio, with a mouse (taps still arrive
        as touches); returns the screen as shown."""
        if screen != self.screen:
            self._command("screen", width=screen.width, height=screen.height,
                          pixelRatio=screen.pixel_ratio)
            self.next_frames()
            self.screen = screen
        return dataclasses.replace(screen, touch=False)

    def get(self, url):
        self._command("get", url=url)

    def back(self):
        self._command("back")

    def reload(self):
        self._command("reload")

    def run(self, script, *args):
        return self._command("run", script=script, args=list(args))

    def run_async(self, script, *args):
        return self._command("runAsync", script=script, args=list(args))

    def next_frames(self, count=2):
        self.run_async(FRAMES_SCRIPT, count)

    def click(self, element_id):
        x, y = element_centre(self, element_id)
        self._command("click", x=x, y=y)
        self.next_frames()

    def tap(self, x, y):
        self._command("tap", x=x, y=y)
        self.next_frames()

    def insert_text(self, text):
        """Text as an on-screen keyboard sends it; here typed key by key, as WebDriver BiDi
        inserts no text of its own."""
        self._command("insertText", text=text)

    def retype(self, element_id, text):
        """Clicks into the entry, selects all of it (Ctrl+A), deletes it and types the text, in
        one command."""
        x, y = element_centre(self, element_id)
        self._command("retype", x=x, y=y, text=text)

    def send_keys(self, *keys):
        self._command("keys", keys="".join(keys))

    def chord(self, modifier, key):
        self._command("chord", modifier=modifier, key=key)

    def console_messages(self):
        return self._command("messages")

    def screenshot(self, clip=None):
        """A PNG of the viewport, or of `clip` (x, y, width, height in CSS pixels)."""
        params = {}
        if clip:
            params["clip"] = dict(zip(("x", "y", "width", "height"), clip))
        return base64.b64decode(self._command("screenshot", **params))

