// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace win32 {

// Relative luminance of an sRGB colour, as WCAG 2 defines it: 0 for black, 1 for white.
[[nodiscard]] inline double RelativeLuminance(COLORREF colour) {
    const auto linear = [](BYTE channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return (0.2126 * linear(GetRValue(colour))) + (0.7152 * linear(GetGValue(colour))) +
           (0.0722 * linear(GetBValue(colour)));
}

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black and white).
[[nodiscard]] inline double ContrastRatio(COLORREF first, COLORREF second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast WCAG 2 asks of normal text (level AA).
inline constexpr double ReadableContrast = 4.5;

// A stored text colour where it reads well on the background the theme gives, else the theme's
// own text colour for that background: a dark or high-contrast theme keeps the text readable.
[[nodiscard]] inline COLORREF ReadableTextColour(COLORREF stored, COLORREF background,
                                                 COLORREF themeText) {
    return ContrastRatio(stored, background) >= ReadableContrast ? stored : themeText;
}

}  // namespace win32
