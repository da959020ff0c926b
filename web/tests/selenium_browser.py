# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""What the page's tests do in any browser, for the browsers driven through a WebDriver with
Selenium (Chromium, WebKit): run a script, load a page, click, type, wait for frames. Firefox's
browser (firefox.py) offers the same methods."""

import threading

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# Waits until the page has drawn `count` more frames.
FRAMES_SCRIPT = """
const [count, done] = arguments; let left = count;
const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
requestAnimationFrame(step);
"""

CENTRE_SCRIPT = """
const r = document.getElementById(arguments[0]).getBoundingClientRect();
return [r.left + r.width / 2, r.top + r.height / 2];
"""


def element_centre(browser, element_id):
    """The middle of an element, in CSS pixels of the viewport."""
    return browser.run(CENTRE_SCRIPT, element_id)


class SeleniumBrowser:
    """The common methods, over `self.driver`."""

    engine = None
    capabilities = frozenset()  # what else the engine's driver allows, by name
    screen = None  # the screen last shown (show_screen); None: the window as it started

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def quit_session(self, timeout):
        """Ends the WebDriver session, waiting for it at most `timeout` seconds."""
        quitter = threading.Thread(target=self.driver.quit, daemon=True)
        quitter.start()
        quitter.join(timeout)

    def get(self, url):
        self.driver.get(url)

    def back(self):
        self.driver.back()

    def reload(self):
        self.driver.refresh()

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def run_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def actions(self):
        # duration=0: each pointer move otherwise takes 250 ms.
        return ActionChains(self.driver, duration=0)

    def next_frames(self, count=2):
        """Waits until the page has drawn `count` more frames."""
        self.run_async(FRAMES_SCRIPT, count)

    def click(self, element_id):
        """A mouse click in the middle of the element."""
        self.actions().click(self.driver.find_element("id", element_id)).perform()
        self.next_frames()

    def send_keys(self, *keys):
        self.actions().send_keys(*keys).perform()

    def chord(self, modifier, key):
        self.actions().key_down(modifier).send_keys(key).key_up(modifier).perform()

    def retype(self, element_id, text):
        """Clicks into the entry, selects all of it (Ctrl+A), deletes it and types the text."""
        self.click(element_id)
        self.chord(Keys.CONTROL, "a")
        self.send_keys(Keys.DELETE)
        if text:
            self.send_keys(text)
