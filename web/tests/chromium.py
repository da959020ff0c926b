# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Headless Chromium driven through Debian's chromedriver, set up so that nothing the page does
can leave the machine: every host but the loopback address resolves to nothing, and every
proxied request goes to a closed local port. Every wait has a time limit, so a hung browser fails
the run instead of stalling it."""

import base64
import json
import os
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.remote.remote_connection import RemoteConnection

from selenium_browser import SeleniumBrowser

CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM = "/usr/bin/chromium"
COMMAND_TIMEOUT = 30  # seconds for any one WebDriver command
QUIT_TIMEOUT = 15

OFFLINE_FLAGS = [
    # Only the loopback address stays reachable, for the page served from this machine.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    "--proxy-server=http://127.0.0.1:9",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--no-first-run",
    "--no-default-browser-check",
    "--metrics-recording-only",
]


class Browser(SeleniumBrowser):
    """One headless Chromium for several page loads. Use as a context manager."""

    engine = "chromium"
    # The DevTools protocol: the network log, screens emulated with a finger (a coarse pointer)
    # and a pixel ratio, touch input, pinch-zoom, dark mode, drag and drop, another browser's
    # name and touch points for the page ("agent"); the clipboard, with the permission granted;
    # Ctrl+Z undoes.
    capabilities = frozenset({"cdp", "touch", "finger", "clipboard", "undo", "agent"})

    def __init__(self, dark=False):
        self._profile = tempfile.TemporaryDirectory(prefix="kova-web-", ignore_cleanup_errors=True)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        options.add_argument("--headless=new")
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_argument(f"--user-data-dir={self._profile.name}")
        options.add_argument("--window-size=800,600")
        options.add_argument("--force-device-scale-factor=1")
        if dark:
            # A dark system theme, and Chromium's darkening of pages that do not opt out.
            options.add_argument("--force-dark-mode")
            options.add_argument("--enable-features=WebContentsForceDark")
        for flag in OFFLINE_FLAGS:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        options.add_experimental_option("perfLoggingPrefs", {"enableNetwork": True,
                                                             "enablePage": False})
        RemoteConnection.set_timeout(COMMAND_TIMEOUT)
        self._service = Service(CHROMEDRIVER)
        self.driver = webdriver.Chrome(service=self._service, options=options)
        self.driver.set_page_load_timeout(COMMAND_TIMEOUT)
        self.driver.set_script_timeout(COMMAND_TIMEOUT)
        self.version = self.driver.capabilities.get("browserVersion")

    def close(self):
        self.quit_session(QUIT_TIMEOUT)
        driver = self._service.process
        if driver is not None and driver.poll() is None:
            driver.kill()  # the chromedriver this object started, by its own handle
        self._profile.cleanup()

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def emulate_screen(self, screen, agent=None):
        """Makes the page's browser act as one on `screen` (a screens.Screen): its size and
        pixel ratio, and for a touch screen a mobile browser's viewport, user agent and touch
        input, with which a page sees a coarse pointer. Takes effect at once, without a reload,
        as a turned device does. (Chromedriver's own mobileEmulation option applies its screen
        again at every navigation, so one browser could not try several screens.) With `agent`
        (an agents.Agent) the browser gives pages that agent's name and touch points, from the
        next page loaded."""
        landscape = screen.width > screen.height
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": screen.width, "height": screen.height,
            "deviceScaleFactor": screen.pixel_ratio, "mobile": screen.touch,
            "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                                  "angle": 90 if landscape else 0}})
        touch_points = agent.touch_points if agent else 5 if screen.touch else 1
        # Without touch input the page sees no touch points, whatever the number.
        self.cdp("Emulation.setTouchEmulationEnabled",
                 {"enabled": screen.touch, "maxTouchPoints": max(1, touch_points)})
        version = self.cdp("Browser.getVersion")
        user_agent = version["userAgent"]
        if agent:
            user_agent = agent.user_agent
        elif screen.touch:
            major = version["product"].split("/")[1].split(".")[0]
            user_agent = ("Mozilla/5.0 (Linux; Android 14; K) AppleWebKit/537.36 (KHTML, like"
                          f" Gecko) Chrome/{major}.0.0.0 Mobile Safari/537.36")
        self.cdp("Emulation.setUserAgentOverride", {"userAgent": user_agent})

    def show_screen(self, screen, agent=None):
        """Shows the page as on `screen`, in a browser named as `agent` says where given (see
        emulate_screen); returns the screen as shown (here, as asked)."""
        self.emulate_screen(screen, agent)
        self.next_frames()
        self.screen = screen
        return screen

    def screenshot(self, clip=None):
        """A PNG of the viewport, or of `clip` (x, y, width, height in CSS pixels), in device
        pixels."""
        params = {"format": "png"}
        if clip:
            params["clip"] = {**dict(zip(("x", "y", "width", "height"), clip)), "scale": 1}
        return base64.b64decode(self.cdp("Page.captureScreenshot", params)["data"])

    def insert_text(self, text):
        """Text as an on-screen keyboard sends it, with no key events."""
        self.cdp("Input.insertText", {"text": text})

    def tap(self, x, y):
        """A finger's tap at (x, y) in CSS pixels of the viewport."""
        self.cdp("Input.dispatchTouchEvent",
                 {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.next_frames()

    def network_requests(self):
        """URLs of the requests sent since the last call (Chromium's own tabs left out)."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                if not url.startswith("chrome://"):
                    urls.append(url)
        return urls

    def console_messages(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]
