// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace win32 {

// Runs the thread's message loop until WM_QUIT and returns its exit code. Keyboard messages for
// `dialog` go through the dialog manager first: Tab and Shift+Tab move between the tab stops,
// the arrow keys move within the radio group, and an edit entered by Tab selects its text.
int RunMessageLoop(HWND dialog);

// Handles the messages already queued for the thread the same way, then returns; false if one
// of them was WM_QUIT.
bool DispatchPendingMessages(HWND dialog);

}  // namespace win32
