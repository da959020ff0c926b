// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace win32 {

// Runs the thread's message loop until WM_QUIT and returns its exit code. Keyboard messages for
// a form window (win32::FormWindow: the converter and the decoder window) and its controls go
// first to the window's shortcuts (window_shortcuts.h), then through the dialog manager, for
// that window: Tab and Shift+Tab move between its tab stops, the arrow keys move within its
// radio group, an edit entered by Tab selects its text, and Escape asks the window to cancel
// (IDCANCEL).
int RunMessageLoop();

// Handles the messages already queued for the thread the same way, then returns; false if one
// of them was WM_QUIT.
bool DispatchPendingMessages();

}  // namespace win32
