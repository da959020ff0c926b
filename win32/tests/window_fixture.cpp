// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "window_fixture.h"

#include <cstdlib>
#include <string_view>

#include "message_loop.h"

win32::DpiFunctions::Assume AssumedWindows() {
    const char* assumed = std::getenv("KOVA_DPI_FUNCTIONS");
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    const std::string_view windows = assumed != nullptr ? assumed : "";
    if (windows == "windows7") {
        return win32::DpiFunctions::Assume::Windows7;
    }
    if (windows == "windows8.1") {
        return win32::DpiFunctions::Assume::Windows81;
    }
    // An unset variable and any unmatched value, such as "windows10", both end here without an
    // error.
    return win32::DpiFunctions::Assume::ThisWindows;
}

RECT Windows10WindowRect(RECT client, DWORD style, UINT dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    const auto adjustForDpi =
        SystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr) {
        adjustForDpi(&client, style, FALSE, 0, dpi);
    } else {
        // The fallback takes no dpi, so the result then ignores `dpi`.
        AdjustWindowRectEx(&client, style, FALSE, 0);
    }
    return client;
}

void WindowTest::SetUp() {
    // KeepMessageLoop matters to Pump, which fails the test if closing the window ends the loop.
    form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), TForm1::OnClose::KeepMessageLoop,
                                     AssumedWindows());
    ASSERT_NE(form_->Handle(), nullptr);
    form_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->Handle());
    Pump();
    // SendInput's keys go to the foreground window, so without this the test would type into
    // another program.
    ASSERT_EQ(GetForegroundWindow(), form_->Handle());
}

void WindowTest::TearDown() {
    form_.reset();
    // Drains what the destroyed window left in the thread's queue, so the next test doesn't
    // receive it.
    Pump();
}

std::wstring WindowTest::Text(int index) const { return WindowTextOf(Control(index)); }

bool WindowTest::IsShown(int index) const {
    // Reads the control's own style bit; IsWindowVisible would also depend on its parents.
    return (GetWindowLongPtrW(Control(index), GWL_STYLE) & WS_VISIBLE) != 0;
}

int WindowTest::FocusedControl() const {
    HWND focus = GetFocus();
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        if (Control(static_cast<int>(index)) == focus) {
            return static_cast<int>(index);
        }
    }
    for (std::size_t item = 0; item < layout::RadioItems.size(); ++item) {
        if (form_->RadioItem(static_cast<int>(item)) == focus) {
            // Radio item 0 gives -1 and item 1 gives -2, so items never collide with control
            // indices, which start at 0.
            return -1 - static_cast<int>(item);
        }
    }
    // One past the last index means that the focus is on none of these, or nowhere.
    return static_cast<int>(layout::Controls.size());
}

void WindowTest::Pump() const {
    // WM_QUIT is not expected here: the window keeps the loop running when closed.
    EXPECT_TRUE(win32::DispatchPendingMessages());
}

void WindowTest::Focus(int index) const {
    SetFocus(Control(index));
    Pump();
}

void WindowTest::FocusRadioItem(int item) const {
    SetFocus(form_->RadioItem(item));
    Pump();
}

void WindowTest::Press(WORD key, bool shift, bool control) const {
    SendKey(key, shift, control);
    Pump();
}

void WindowTest::Type(std::wstring_view text) const {
    SendText(text);
    Pump();
}

void WindowTest::Retype(int entry, std::wstring_view text) const {
    Focus(entry);
    // 0 to -1 selects the whole text, so the first key typed replaces it.
    SendMessageW(Control(entry), EM_SETSEL, 0, -1);
    // Typing an empty text would send no key and leave the old text selected but intact.
    if (text.empty()) {
        Press(VK_DELETE);
    } else {
        Type(text);
    }
}

void WindowTest::Paste(int entry, std::wstring_view text) const {
    // A failed ASSERT returns from Paste only; the calling test carries on with the entry
    // unchanged.
    ASSERT_TRUE(SetClipboardText(form_->Handle(), text));
    Focus(entry);
    SendMessageW(Control(entry), EM_SETSEL, 0, -1);
    Press('V', false, true);
}

void WindowTest::ClickRadioItem(int item) const {
    // Sent straight to the button, past the input queue; Pump then handles whatever the click
    // posted.
    SendMessageW(form_->RadioItem(item), BM_CLICK, 0, 0);
    Pump();
}

void WindowTest::ExpectOpcodeBoxes(std::wstring_view device, std::wstring_view siemens) const {
    EXPECT_EQ(Text(layout::Edit5), device);
    EXPECT_EQ(Text(layout::Edit2), siemens);
}

void WindowTest::ExpectOperandBoxes(std::wstring_view device, std::wstring_view siemens) const {
    EXPECT_EQ(Text(layout::Edit8), device);
    EXPECT_EQ(Text(layout::Edit9), siemens);
}
