// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "message_loop.h"

namespace win32 {

namespace {

void Dispatch(HWND dialog, MSG& message) {
    if (dialog == nullptr || IsDialogMessageW(dialog, &message) == FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int RunMessageLoop(HWND dialog) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(dialog, message);
    }
    return static_cast<int>(message.wParam);
}

bool DispatchPendingMessages(HWND dialog) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) {
            return false;
        }
        Dispatch(dialog, message);
    }
    return true;
}

}  // namespace win32
