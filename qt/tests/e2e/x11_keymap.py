# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Puts characters that the test display's US keyboard lacks (such as "ä" or a no-break space)
on keys of their own, once, before the program starts. xdotool otherwise types such a character
by remapping a spare key for a moment and mapping it back; a program that reads the key after
the map has changed back gets no character, which a loaded machine makes likely."""

import ctypes
import ctypes.util

_NO_SYMBOL = 0


def _keysym(character):
    code = ord(character)
    # Latin-1 keysyms are their code points; the rest of Unicode has keysyms 0x1000000 + code.
    return code if 0x20 <= code <= 0xFF else 0x1000000 + code


def add_keys(display_name, characters):
    """Maps each character to a key of its own on display_name (":N"), on keys that carry
    nothing yet."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int)]
    xlib.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    xlib.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_int)]
    xlib.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open X display {display_name}")
    try:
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
    finally:
        xlib.XCloseDisplay(display)
