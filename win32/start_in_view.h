// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace win32 {

// Makes a single-line edit narrower than its text, whose first characters are the ones that
// matter (the opcode bytes in the narrow opcode boxes), show the start of its text whenever it
// does not have the focus.
//
// The dialog manager selects the whole text of an edit that Tab or Shift+Tab enters, by sending
// it EM_SETSEL (an edit answers WM_GETDLGCODE with DLGC_HASSETSEL: it takes EM_SETSEL). EM_SETSEL
// puts the caret at the end position it is given, and an edit keeps its caret in view, so a
// narrow box would show the end of its text. This edit takes every request to select its whole
// text as the same selection from the end back to the start, the caret at the start, and scrolls
// the caret into view. While it has the focus the user may scroll it (a click, End, the arrow
// keys, Ctrl+A); when it loses the focus the caret goes back to the start, and the start into
// view.
//
// The edit is subclassed (SetWindowSubclass) for the rest of its life; false if that failed,
// and the edit then behaves as any other.
bool KeepStartInView(HWND edit);

}  // namespace win32
