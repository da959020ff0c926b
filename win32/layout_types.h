// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <span>

// The shapes of a window's layout, as generate_layout.py writes it into tform1_layout.h and
// tform2_layout.h. Places and sizes are in pixels at 96 dpi; the window scales them to its
// monitor's dpi.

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
    int maxLength;                  // 0: the platform's limit
    bool readOnly;
    bool bold;
    bool enabled;
    bool tabStop;
    bool hiddenAtStart;  // hidden until the window's behaviour shows it
    bool announced;      // a live region: screen readers announce each new text
    // A box narrower than its text that shows its start whenever it does not have the focus
    // (start_in_view.h).
    bool keepsStartInView;
    long background;
    long textColour;
};

struct RadioItemSpec {
    const wchar_t* name;
    const wchar_t* text;
    Rect rect;  // inside the group
};

// A whole window: its settings, its controls in creation order and the items of its one radio
// group.
struct FormSpec {
    const wchar_t* className;
    const wchar_t* caption;
    Point position;  // of the outer frame
    Size clientSize;
    const wchar_t* fontFamily;
    int fontPixelHeight;
    std::span<const ControlSpec> controls;
    std::span<const RadioItemSpec> radioItems;
    int radioGroup;  // the group's index in controls
    int itemIndex;   // the item selected at start
};

}  // namespace layout
