// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "dpi_functions.h"
#include "tform1.h"
#include "user_input.h"

// The Windows whose dpi functions the window tests give the window: this one, or, with
// KOVA_DPI_FUNCTIONS=windows7 (or windows8.1) in the environment, only those of that Windows.
win32::DpiFunctions::Assume AssumedWindows();

// A function of a system library as the type Microsoft documents for it, or null where this
// Windows lacks it: the tests compare the window with what the newest functions say.
template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    // The libraries asked for (user32, shcore) stay loaded for the test program's life.
    HMODULE module = LoadLibraryW(library);
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The outer rectangle Windows 10 gives a window of this style with this client area at `dpi`
// (AdjustWindowRectExForDpi); on a Windows without it, the system's (AdjustWindowRectEx).
RECT Windows10WindowRect(RECT client, DWORD style, UINT dpi);

// A fresh converter window for each test, shown and in the foreground, driven as a user drives
// it: keys and text go through the thread's input queue and the dialog manager.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] TForm1& Form() const { return *form_; }
    [[nodiscard]] HWND Control(int index) const { return form_->Control(index); }
    // A control's text as any program reads it: WM_GETTEXT.
    [[nodiscard]] std::wstring Text(int index) const;
    [[nodiscard]] bool IsShown(int index) const;
    // The focused control's index in layout::Controls, or -1 - radio item.
    [[nodiscard]] int FocusedControl() const;

    // Handles everything queued for the window, through the dialog manager.
    void Pump() const;
    void Focus(int index) const;
    void FocusRadioItem(int item) const;
    // Presses and releases a key, with Shift and/or Control held if asked.
    void Press(WORD key, bool shift = false, bool control = false) const;
    // Types each character as a key of its own (Unicode input, so any character reaches the
    // control as typed).
    void Type(std::wstring_view text) const;
    // Replaces an entry's text the way a user does: focus, select all, then type (or delete).
    void Retype(int entry, std::wstring_view text) const;
    // Puts `text` on the clipboard, selects the entry's whole text and pastes over it with
    // Ctrl+V.
    void Paste(int entry, std::wstring_view text) const;
    // Clicks a radio item as the mouse does (BM_CLICK: press and release over the button).
    void ClickRadioItem(int item) const;

    void ExpectOpcodeBoxes(std::wstring_view device, std::wstring_view siemens) const;
    void ExpectOperandBoxes(std::wstring_view device, std::wstring_view siemens) const;

private:
    std::unique_ptr<TForm1> form_;
};
