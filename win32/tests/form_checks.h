// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Checks that hold for any window built from its stored layout (win32::FormWindow), whichever
// window it is: places, sizes and fonts at a dpi; the colours the window hands its controls; the
// names screen readers read.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "layout_types.h"

// A window's place in its parent's client area.
[[nodiscard]] RECT PlaceInParent(HWND control);
[[nodiscard]] std::string Describe(const RECT& rect);

// Every control (found by its id: the controls are numbered from 1000 in creation order, the
// radio items from 2000) where the layout puts it at `dpi`, in the window font at that dpi; labels
// that show their stored caption sized to it, the others (a line a handler writes) at their stored
// size; the radio items inside their group.
void ExpectLayoutAt(const layout::FormSpec& form, HWND window, UINT dpi);

// What a window tells a control to paint with: the brush's colour, the text's colour and its
// background.
struct Paint {
    COLORREF brush;
    COLORREF text;
    COLORREF textBackground;
};
[[nodiscard]] Paint AskColours(HWND window, HWND control, UINT message);
// The colour on the screen at a point of a window's client area, once it is painted.
[[nodiscard]] COLORREF PixelAt(HWND control, int x, int y);
[[nodiscard]] SIZE ClientSize(HWND control);

// The name MSAA reports for the control, as a screen reader reads it, or an empty text.
[[nodiscard]] std::wstring AccessibleNameOf(HWND control);
