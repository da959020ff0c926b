// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <algorithm>

namespace win32 {

// Where a window's top-left corner goes so that the window lies within `area`, moved no more
// than needed. A window larger than the area keeps its top-left corner (caption and system
// menu) inside it.
[[nodiscard]] inline POINT WithinArea(const RECT& window, const RECT& area) {
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    return POINT{std::max(area.left, std::min(window.left, area.right - width)),
                 std::max(area.top, std::min(window.top, area.bottom - height))};
}

}  // namespace win32
