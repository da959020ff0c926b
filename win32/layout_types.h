// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// The shapes of the window's layout, as generate_layout.py writes it into tform1_layout.h.
// Places and sizes are in pixels at 96 dpi; the window scales them to its monitor's dpi.

namespace layout {

struct Point {
    int x;
    int y;
};

struct Size {
    int width;
    int height;
};

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

enum class Kind { Label, Edit, RadioGroup, Memo };

// Colour as 0xRRGGBB; NoColour keeps the platform's usual colour for the control.
inline constexpr long NoColour = -1;

struct ControlSpec {
    const wchar_t* name;
    Kind kind;
    Rect rect;
    const wchar_t* text;  // caption, text, group title, or the memo's lines joined by CR LF
    const wchar_t* accessibleName;  // empty: the control's own text names it
    int maxLength;                  // 0: no limit
    bool readOnly;
    bool bold;
    bool enabled;
    bool tabStop;
    long background;
};

struct RadioItemSpec {
    const wchar_t* name;
    const wchar_t* text;
    Rect rect;  // inside the group
};

}  // namespace layout
