// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <span>

namespace win32 {

// Keys that choose items of a window's system menu wherever the focus is in the window: an
// accelerator table, whose entries name the items' command ids. TranslateAccelerator turns an
// accelerator of an item of the window menu into that item's WM_SYSCOMMAND (with 1 in the high
// word of wParam), as Microsoft documents, so the key does what choosing the item does. The
// message loop (message_loop.h) translates a form window's keys with its shortcuts before the
// dialog manager sees them; the keys end with this object.
class WindowShortcuts {
public:
    // Each entry: FVIRTKEY with FCONTROL, FSHIFT or FALT, a virtual key, the item's command id.
    WindowShortcuts(HWND window, std::span<const ACCEL> keys);
    WindowShortcuts(const WindowShortcuts&) = delete;
    WindowShortcuts& operator=(const WindowShortcuts&) = delete;
    WindowShortcuts(WindowShortcuts&&) = delete;
    WindowShortcuts& operator=(WindowShortcuts&&) = delete;
    ~WindowShortcuts();

private:
    HWND window_;
    HACCEL table_ = nullptr;
};

// Handles the message if it is the key of one of the window's shortcuts, and says whether it
// was; a message handled here must not be handled again.
bool TranslateShortcut(HWND window, MSG& message);

}  // namespace win32
