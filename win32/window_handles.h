// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Owners for the GDI and window handles the window creates, so each is released once, where
// its owner ends, and never by hand in a handler.

#include <windows.h>

#include <cwchar>
#include <memory>
#include <type_traits>

namespace win32 {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};

struct WindowDeleter {
    void operator()(HWND window) const noexcept { DestroyWindow(window); }
};

using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

}  // namespace win32

namespace win32 {

// A window's device context for measuring text in several fonts; the context goes back, with its
// own font, where it ends.
class MeasuringContext {
public:
    explicit MeasuringContext(HWND window)
        : window_(window),
          context_(GetDC(window)),
          original_(GetCurrentObject(context_, OBJ_FONT)) {}
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;
    MeasuringContext(MeasuringContext&&) = delete;
    MeasuringContext& operator=(MeasuringContext&&) = delete;
    ~MeasuringContext() {
        SelectObject(context_, original_);
        ReleaseDC(window_, context_);
    }
    // The size of `text` on one line in `font`.
    [[nodiscard]] SIZE Extent(HFONT font, const wchar_t* text) const {
        SelectObject(context_, font);
        SIZE extent{};
        GetTextExtentPoint32W(context_, text, static_cast<int>(std::wcslen(text)), &extent);
        return extent;
    }

private:
    HWND window_;
    HDC context_;
    HGDIOBJ original_;
};

}  // namespace win32
