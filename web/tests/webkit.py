# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""WebKit, the engine of Safari and of every browser on an iPhone or iPad, as Debian's WebKitGTK:
Debian's WebKitWebDriver drives webkit_view.py, a browser that is nothing but its web view, on a
private Xvfb display, with Debian's Selenium. The browser is kept off the network, and its pages'
console messages are read from its output. Every wait has a time limit, so a hung browser fails
the run instead of stalling it."""

import dataclasses
import os
import pathlib
import socket
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.options import ArgOptions
from selenium.webdriver.remote.remote_connection import RemoteConnection

from selenium_browser import SeleniumBrowser

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "testing"))
import x_display  # noqa: E402  (testing/: the private X display every test starts the same way)

WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
VIEW = HERE / "webkit_view.py"
COMMAND_TIMEOUT = 30  # seconds for any one WebDriver command
START_TIMEOUT = 30
QUIT_TIMEOUT = 15

# Waits until the viewport has the asked size, and the page has run its handlers for it.
RESIZED_SCRIPT = """
const [width, height, done] = arguments;
const check = () => innerWidth === width && innerHeight === height
    ? requestAnimationFrame(() => requestAnimationFrame(done)) : requestAnimationFrame(check);
check();
"""


class Options(ArgOptions):
    """Only the capabilities WebKitWebDriver matches (Selenium's own for WebKitGTK add legacy
    ones that it refuses), and the arguments for the browser (webkit_view.py)."""

    def __init__(self, browser_args=()):
        super().__init__()
        self.browser_args = list(browser_args)

    def to_capabilities(self):
        return {"webkitgtk:browserOptions": {"binary": str(VIEW), "args": self.browser_args}}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Browser(SeleniumBrowser):
    """One WebKitGTK browser for several page loads, which names itself to its pages as
    `user_agent` says (WebKitGTK's own name by default). Use as a context manager."""

    engine = "webkit"
    # WebKitGTK on an X display has a mouse and no finger, and shows one pixel per CSS pixel;
    # its driver sends no touch input, reaches no clipboard and has no DevTools protocol, and
    # the Ctrl+Z it sends reaches the page but undoes nothing (document.execCommand("undo")
    # does). A browser started with another browser's name gives pages that name instead of its
    # own (engines.named_as).
    capabilities = frozenset({"agent"})

    def __init__(self, user_agent=None):
        self._folder = tempfile.TemporaryDirectory(prefix="kova-webkit-", ignore_cleanup_errors=True)
        self._xvfb, display = x_display.start(stderr=subprocess.DEVNULL)
        self._log_path = pathlib.Path(self._folder.name) / "browser.log"
        self._log_read = 0
        port = free_port()
        with open(self._log_path, "wb") as log:
            self._driver_process = subprocess.Popen(
                [WEBKIT_DRIVER, f"--port={port}"], stdout=log, stderr=subprocess.STDOUT,
                env=dict(os.environ, DISPLAY=display, GDK_BACKEND="x11",
                         HOME=self._folder.name, XDG_RUNTIME_DIR=self._folder.name))
        try:
            self._wait_for_port(port)
            RemoteConnection.set_timeout(COMMAND_TIMEOUT)
            browser_args = [f"--user-agent={user_agent}"] if user_agent else []
            self.driver = webdriver.Remote(f"http://127.0.0.1:{port}",
                                           options=Options(browser_args))
            self.driver.set_page_load_timeout(COMMAND_TIMEOUT)
            self.driver.set_script_timeout(COMMAND_TIMEOUT)
        except Exception:
            self._stop_processes()
            raise
        self.version = self.driver.capabilities.get("browserVersion")

    def _wait_for_port(self, port):
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("WebKitWebDriver did not start")

    def close(self):
        self.quit_session(QUIT_TIMEOUT)
        self._stop_processes()

    def _stop_processes(self):
        for process in (self._driver_process, self._xvfb):  # the ones this object started
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(QUIT_TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._folder.cleanup()

    def show_screen(self, screen):
        """Shows the page in a window of the screen's size, with a mouse and one pixel per CSS
        pixel, which is what this WebKit has; returns the screen as shown."""
        shown = dataclasses.replace(screen, touch=False, pixel_ratio=1)
        self.driver.set_window_rect(0, 0, shown.width, shown.height)
        self.run_async(RESIZED_SCRIPT, shown.width, shown.height)
        self.screen = screen
        return shown

    def screenshot(self, clip=None):
        """A PNG of the viewport, or of `clip` (x, y, width, height in CSS pixels, which are
        pixels here)."""
        shot = self.driver.get_screenshot_as_png()
        if not clip:
            return shot
        x, y, width, height = (round(n) for n in clip)
        return subprocess.run(["convert", "png:-", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                               "png:-"], input=shot, capture_output=True, check=True,
                              timeout=COMMAND_TIMEOUT).stdout

    def console_messages(self):
        """The pages' console messages written since the last call."""
        with open(self._log_path, "rb") as log:
            log.seek(self._log_read)
            text = log.read()
        self._log_read += len(text)
        return [line.strip() for line in text.decode("utf-8", "replace").splitlines()
                if "CONSOLE " in line]
