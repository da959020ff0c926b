#pragma once

// Owners for the GDI and window handles the window creates, so each is released once, where
// its owner ends, and never by hand in a handler.

#include <windows.h>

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

// A window's device context with a font selected into it, for measuring text; both are put
// back where it ends.
class FontContext {
public:
    FontContext(HWND window, HFONT font)
        : window_(window), context_(GetDC(window)), previous_(SelectObject(context_, font)) {}
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;
    FontContext(FontContext&&) = delete;
    FontContext& operator=(FontContext&&) = delete;
    ~FontContext() {
        SelectObject(context_, previous_);
        ReleaseDC(window_, context_);
    }
    [[nodiscard]] HDC Get() const { return context_; }

private:
    HWND window_;
    HDC context_;
    HGDIOBJ previous_;
};

}  // namespace win32
