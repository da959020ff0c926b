// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Input as a user gives it, through the thread's input queue (SendInput), and what any program
// can read of a window. The caller handles the queued messages afterwards.

// Presses and releases a key, with Shift and/or Control held if asked.
void SendKey(WORD key, bool shift = false, bool control = false);
// Presses and releases a key with Alt held (a system key: Alt+Space opens the system menu).
void SendAltKey(WORD key);
// Types each character as a key of its own (Unicode input, so any character reaches the
// control as typed; a character outside the BMP as its two UTF-16 units).
void SendText(std::wstring_view text);

// Clicks the left mouse button at a point of a window's client area, as the mouse does (an
// absolute move there, press and release).
void SendClick(HWND window, POINT inWindow);

// Puts text on the clipboard as CF_UNICODETEXT; false if the clipboard would not take it.
bool SetClipboardText(HWND owner, std::wstring_view text);

// A window's text as any program reads it: WM_GETTEXT.
[[nodiscard]] std::wstring WindowTextOf(HWND window);

// A text for a failure message: printable ASCII as it is, anything else as '?'.
[[nodiscard]] std::string Printable(std::wstring_view text);

// Wine's ntdll exports wine_get_version; Windows' does not.
[[nodiscard]] bool UnderWine();
