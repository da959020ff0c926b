// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "start_in_view.h"

// windows.h first.
#include <commctrl.h>

namespace win32 {

namespace {

// With the procedure, names the subclass; one per edit.
constexpr UINT_PTR StartInViewId = 1;

// A selection from the first character to the end of the text or beyond it: -1, or any end
// past the text, stands for its end.
bool SelectsWholeText(HWND edit, WPARAM start, LPARAM end) {
    const int length = GetWindowTextLengthW(edit);
    const auto last = static_cast<int>(end);
    return static_cast<int>(start) == 0 && length > 0 && (last < 0 || last >= length);
}

LRESULT CALLBACK StartInViewProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR /*data*/) {
    switch (message) {
    case EM_SETSEL:
        if (SelectsWholeText(edit, wParam, lParam)) {
            // The end position given is where the caret goes: here, the start.
            const auto length = static_cast<WPARAM>(GetWindowTextLengthW(edit));
            const LRESULT result = DefSubclassProc(edit, EM_SETSEL, length, 0);
            DefSubclassProc(edit, EM_SCROLLCARET, 0, 0);
            return result;
        }
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        DefSubclassProc(edit, EM_SETSEL, 0, 0);
        DefSubclassProc(edit, EM_SCROLLCARET, 0, 0);
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, StartInViewProcedure, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

bool KeepStartInView(HWND edit) {
    return SetWindowSubclass(edit, StartInViewProcedure, StartInViewId, 0) != FALSE;
}

}  // namespace win32
