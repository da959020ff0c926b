// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "message_loop.h"

#include "form_window.h"
#include "window_shortcuts.h"

namespace win32 {

namespace {

// The form window a message is for: the top-level window of its target, if that is a form.
HWND FormOf(HWND target) {
    if (target == nullptr) {
        return nullptr;
    }
    HWND root = GetAncestor(target, GA_ROOT);
    return root != nullptr && IsFormWindow(root) ? root : nullptr;
}

void Dispatch(MSG& message) {
    HWND form = FormOf(message.hwnd);
    // A window's shortcuts come first: the dialog manager would take their keys for the
    // control with the focus.
    if (form != nullptr && TranslateShortcut(form, message)) {
        return;
    }
    if (form == nullptr || IsDialogMessageW(form, &message) == FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int RunMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

bool DispatchPendingMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) {
            return false;
        }
        Dispatch(message);
    }
    return true;
}

}  // namespace win32
