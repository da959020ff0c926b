# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Records the accessibility events a screen reader hears (a focus moving, a description
changing), so that a test can check what was announced and not only the final state."""

from collections import namedtuple

from desktop_session import wait_until

# What an event said, read as it arrived: its source may be gone by the time it is looked at
# (a menu item, once the menu has closed).
Event = namedtuple("Event", "type role name description source")


class EventRecorder:
    """Use as a context manager. Events arrive through the GLib main loop, which wait_for
    turns while it polls."""

    def __init__(self, *event_types):
        import pyatspi
        self._registry = pyatspi.Registry
        self._event_types = event_types
        self.events = []  # Event records in arrival order

    def __enter__(self):
        self._registry.registerEventListener(self._record, *self._event_types)
        return self

    def __exit__(self, *exc):
        self._registry.deregisterEventListener(self._record, *self._event_types)

    def _record(self, event):
        from gi.repository import GLib
        source = event.source
        try:
            self.events.append(Event(event.type, source.getRoleName(), source.name,
                                     source.description, source))
        except GLib.Error:  # gone already
            self.events.append(Event(event.type, None, None, None, None))

    def _pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_for(self, matches, timeout, what):
        """Waits until an event arrives for which matches(event) is true, and returns it;
        events seen before the call count too."""
        def seen():
            self._pump()
            return next((event for event in self.events if matches(event)), None)
        return wait_until(seen, timeout, what)

    def clear(self):
        """Forgets the events seen so far."""
        self._pump()
        self.events.clear()
