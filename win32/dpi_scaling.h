// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "layout_types.h"

namespace win32 {

// The layout is drawn at 96 dpi.
inline constexpr int LayoutDpi = USER_DEFAULT_SCREEN_DPI;

[[nodiscard]] inline int Scale(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), LayoutDpi);
}

[[nodiscard]] inline RECT Scale(const layout::Rect& rect, UINT dpi) {
    const int left = Scale(rect.left, dpi);
    const int top = Scale(rect.top, dpi);
    return RECT{left, top, left + Scale(rect.width, dpi), top + Scale(rect.height, dpi)};
}

}  // namespace win32
