# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Drives one program's top-level window as a person does: real pointer and key events through
the X server (xdotool), and what the window shows read back through the accessibility bus
(AT-SPI) and screenshots. Widgets are found by role and accessible name."""

import subprocess

from desktop_session import wait_until
from window_close import request_close

READ_BACK_TIMEOUT = 10.0  # seconds; each read-back polls until it matches or this passes
TYPE_DELAY_MS = 20  # xdotool drops characters when typing much faster
# A text box's text starts this far right of its edge (frame and margin) when it is not scrolled;
# a point there lies left of the middle of its first character shown.
TEXT_INSET = 3


class ProgramWindow:
    """One top-level window of the program: its first one to show, or the one titled title."""

    def __init__(self, session, process, title=None):
        import pyatspi
        self._pyatspi = pyatspi
        self.session = session
        self.process = process
        self._title = title
        self.application = wait_until(self._find_application, READ_BACK_TIMEOUT,
                                      f"process {process.pid} on the accessibility bus")
        self.frame = wait_until(lambda: self._first_child_showing(self.application),
                                READ_BACK_TIMEOUT, f"the window {title or ''} to show")
        self.window_id = wait_until(self._find_x_window, READ_BACK_TIMEOUT,
                                    "the program's X window")
        self._widgets = {}

    # --- finding -------------------------------------------------------------------------

    def _find_application(self):
        # A program that loads GTK (as Qt's GTK platform theme does) shows on the bus twice under
        # its process id: GTK's own bridge comes without windows, so wait for the one with them.
        desktop = self._pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if (application is not None and application.get_process_id() == self.process.pid
                    and application.childCount > 0):
                return application
        if self.process.poll() is not None:
            raise RuntimeError(f"the program ended with status {self.process.returncode}:\n"
                               + self.session.log_of(self.process))
        return None

    def _first_child_showing(self, accessible):
        for child in accessible:
            if (child is not None and self._title in (None, child.name)
                    and self.has_state(child, "showing")):
                return child
        return None

    def _find_x_window(self):
        # xdotool takes the title as a regular expression (a title of this program's has no
        # character that means anything else there), and --all to want every condition met.
        by_title = ["--all", "--name", f"^{self._title}$"] if self._title else []
        found = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid),
                             *by_title, check=False).split()
        return int(found[0]) if len(found) == 1 else None

    def find(self, role, name):
        """The widget with that role ("text", "label", "radio button", ...) and accessible
        name; exactly one must exist."""
        key = (role, name)
        if key not in self._widgets:
            matches = self._pyatspi.findAllDescendants(
                self.frame, lambda a: a.getRoleName() == role and a.name == name)
            if len(matches) != 1:
                raise AssertionError(f"expected one {role} named {name!r}, found {len(matches)}")
            self._widgets[key] = matches[0]
        return self._widgets[key]

    def find_all(self, role, showing_only=True):
        """Every widget with that role; only the showing ones unless told otherwise."""
        return self._pyatspi.findAllDescendants(
            self.frame, lambda a: a.getRoleName() == role
            and (not showing_only or self.has_state(a, "showing")))

    # --- reading -------------------------------------------------------------------------

    def text(self, widget):
        return widget.queryText().getText(0, -1)

    def name(self, widget):
        """The widget's accessible name as it is now (a label's name is its text)."""
        widget.clearCache()
        return widget.name

    def description(self, widget):
        widget.clearCache()
        return widget.description

    def has_state(self, widget, state):
        widget.clearCache()  # states are cached on this side; ask the program
        return widget.getState().contains(
            getattr(self._pyatspi, "STATE_" + state.upper().replace(" ", "_")))

    def title(self):
        return self.frame.name

    def first_character_shown(self, widget):
        """The offset of the character at a text box's left inner edge (a few pixels inside its
        frame, where its text starts unscrolled): 0 when the box shows the start of its text."""
        x, y, _, height = self._extents(widget)
        return widget.queryText().getOffsetAtPoint(x + TEXT_INSET, y + height // 2,
                                                   self._pyatspi.DESKTOP_COORDS)

    def caret_and_selection(self, widget):
        """(caret offset, (start, end) of the first selection or None) of a text widget."""
        text = widget.queryText()
        selection = tuple(text.getSelection(0)) if text.getNSelections() else None
        return text.caretOffset, selection

    def x_geometry(self):
        """(x, y, width, height) of the X window in screen pixels."""
        lines = self.xdotool("getwindowgeometry", "--shell", str(self.window_id)).split()
        values = dict(line.split("=", 1) for line in lines)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def scale(self):
        """X pixels per accessibility-bus pixel: Qt 6.4 reports extents in device-independent
        pixels, while the pointer and screenshots work in X pixels."""
        return self.x_geometry()[2] / self._extents(self.frame)[2]

    def _extents(self, widget):
        extents = widget.queryComponent().getExtents(self._pyatspi.DESKTOP_COORDS)
        return extents.x, extents.y, extents.width, extents.height

    def rect(self, widget):
        """The widget's rectangle inside the window, in X pixels (screenshot coordinates)."""
        frame_x, frame_y, _, _ = self._extents(self.frame)
        x, y, width, height = self._extents(widget)
        scale = self.scale()
        return (round((x - frame_x) * scale), round((y - frame_y) * scale),
                round(width * scale), round(height * scale))

    def expect(self, describe, probe, wanted):
        """Polls probe() until it equals wanted; fails with the last value seen."""
        seen = []

        def matches():
            seen[:] = [probe()]
            return seen[0] == wanted
        try:
            wait_until(matches, READ_BACK_TIMEOUT, describe)
        except TimeoutError:
            raise AssertionError(f"{describe}: expected {wanted!r}, window shows {seen[0]!r}")

    # --- acting --------------------------------------------------------------------------

    def xdotool(self, *arguments, check=True):
        result = subprocess.run(["xdotool", *arguments], env=self.session.env,
                                capture_output=True, text=True, timeout=READ_BACK_TIMEOUT)
        if check and result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(arguments)} failed: {result.stderr}")
        return result.stdout

    def click(self, widget, button=1):
        """A click at the middle of the widget, with the left button unless told otherwise."""
        window_x, window_y, _, _ = self.x_geometry()
        x, y, width, height = self.rect(widget)
        self.xdotool("mousemove", str(window_x + x + width // 2),
                     str(window_y + y + height // 2), "click", str(button))

    def key(self, *keys):
        """Key presses such as "ctrl+a", "BackSpace", "ctrl+v"."""
        self.xdotool("key", "--delay", str(TYPE_DELAY_MS), *keys)

    def type(self, text, delay_ms=TYPE_DELAY_MS):
        self.xdotool("type", "--delay", str(delay_ms), text)

    def put_on_clipboard(self, text):
        """Makes text the X clipboard's content, owned by an xclip started for this session
        (in the foreground, so it is stopped by its own id with the session)."""
        owner = self.session.start_helper(
            "xclip", ["xclip", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        wait_until(lambda: self._clipboard() == text, READ_BACK_TIMEOUT,
                   f"{text!r} on the clipboard")

    def _clipboard(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                env=self.session.env, capture_output=True,
                                timeout=READ_BACK_TIMEOUT)
        return result.stdout.decode() if result.returncode == 0 else None

    def screenshot(self, path):
        subprocess.run(["import", "-window", str(self.window_id), path], env=self.session.env,
                       check=True, capture_output=True, timeout=READ_BACK_TIMEOUT * 3)

    def screenshot_with_popups(self, path):
        """The window as the screen shows it, with any popup menu over it."""
        x, y, width, height = self.x_geometry()
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                        "+repage", path], env=self.session.env, check=True,
                       capture_output=True, timeout=READ_BACK_TIMEOUT * 3)

    def screenshot_screen(self, path):
        """The whole screen: popups over the window show only here (without a compositor, the
        window's own picture holds undefined pixels where another window covers it)."""
        subprocess.run(["import", "-window", "root", path], env=self.session.env,
                       check=True, capture_output=True, timeout=READ_BACK_TIMEOUT * 3)

    def follow_x_window(self):
        """Finds the window's X window again: Qt gives a window that was closed a new one when it
        shows again."""
        self.window_id = wait_until(self._find_x_window, READ_BACK_TIMEOUT,
                                    "the program's X window")

    def request_close(self):
        """Asks the window to close as a window manager's close button does."""
        request_close(self.session.env["DISPLAY"], self.window_id)

    def close(self):
        """Closes the window as a window manager's close button does and returns the
        program's exit status."""
        self.request_close()
        try:
            return self.process.wait(READ_BACK_TIMEOUT * 3)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end after its window was closed")
