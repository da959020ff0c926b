# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""What the tests ask of the X display directly, through libX11: which top-level window is in
front, and keys for characters the display's US keyboard lacks. There is no window manager on
the test display, so the program's windows are the root window's own children."""

import contextlib
import ctypes
import ctypes.util

_NO_SYMBOL = 0


def _xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                ctypes.POINTER(ctypes.c_uint)]
    xlib.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int)]
    xlib.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    xlib.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_int)]
    xlib.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return xlib


@contextlib.contextmanager
def _display(display_name):
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open X display {display_name}")
    try:
        yield xlib, display
    finally:
        xlib.XCloseDisplay(display)


def stacking_order(display_name):
    """The root window's children on display_name (":N"), from the bottom to the top."""
    with _display(display_name) as (xlib, display):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not xlib.XQueryTree(display, xlib.XDefaultRootWindow(display), ctypes.byref(root),
                               ctypes.byref(parent), ctypes.byref(children),
                               ctypes.byref(count)):
            raise RuntimeError("XQueryTree failed")
        try:
            return [children[i] for i in range(count.value)]
        finally:
            if children:
                xlib.XFree(children)


def in_front(display_name, window, other):
    """Whether window is stacked above other."""
    order = stacking_order(display_name)
    return order.index(window) > order.index(other)


def _keysym(character):
    code = ord(character)
    # Latin-1 keysyms are their code points; the rest of Unicode has keysyms 0x1000000 + code.
    return code if 0x20 <= code <= 0xFF else 0x1000000 + code


def add_keys(display_name, characters):
    """Puts each character on a key of its own, one that carries nothing yet, on display_name.
    Done once before the program starts: xdotool otherwise types a character the US keyboard
    lacks (such as "ä" or a no-break space) by remapping a spare key for a moment and mapping it
    back, and a program that reads the key after the map has changed back gets no character,
    which a loaded machine makes likely."""
    with _display(display_name) as (xlib, display):
        first, last = ctypes.c_int(), ctypes.c_int()
        xlib.XDisplayKeycodes(display, ctypes.byref(first), ctypes.byref(last))
        count = last.value - first.value + 1
        per_key = ctypes.c_int()
        mapping = xlib.XGetKeyboardMapping(display, first.value, count, ctypes.byref(per_key))
        try:
            free = [first.value + key for key in range(count)
                    if all(mapping[key * per_key.value + column] == _NO_SYMBOL
                           for column in range(per_key.value))]
        finally:
            xlib.XFree(mapping)
        if len(free) < len(characters):
            raise RuntimeError("the display's keyboard has too few free keys")
        for keycode, character in zip(reversed(free), characters):
            symbols = (ctypes.c_ulong * 1)(_keysym(character))
            xlib.XChangeKeyboardMapping(display, keycode, 1, symbols, 1)
        xlib.XSync(display, False)
