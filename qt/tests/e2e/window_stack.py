# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The stacking order of the top-level windows on an X display, read with XQueryTree: which
window is in front. There is no window manager on the test display, so the program's windows
are the root window's own children."""

import ctypes
import ctypes.util


def stacking_order(display_name):
    """The root window's children on display_name (":N"), from the bottom to the top."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                ctypes.POINTER(ctypes.c_uint)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open X display {display_name}")
    try:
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
    finally:
        xlib.XCloseDisplay(display)


def in_front(display_name, window, other):
    """Whether window is stacked above other."""
    order = stacking_order(display_name)
    return order.index(window) > order.index(other)
