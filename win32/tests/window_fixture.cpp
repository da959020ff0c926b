// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "window_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "message_loop.h"

namespace {

INPUT KeyInput(WORD key, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0U;
    return input;
}

INPUT UnicodeInput(wchar_t unit, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (release ? KEYEVENTF_KEYUP : 0U);
    return input;
}

void Send(std::vector<INPUT>& inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    ASSERT_EQ(sent, inputs.size()) << "SendInput refused the keys, error " << GetLastError();
}

}  // namespace

win32::DpiFunctions::Assume AssumedWindows() {
    const char* assumed = std::getenv("KOVA_DPI_FUNCTIONS");
    const std::string_view windows = assumed != nullptr ? assumed : "";
    if (windows == "windows7") {
        return win32::DpiFunctions::Assume::Windows7;
    }
    if (windows == "windows8.1") {
        return win32::DpiFunctions::Assume::Windows81;
    }
    return win32::DpiFunctions::Assume::ThisWindows;
}

RECT Windows10WindowRect(RECT client, DWORD style, UINT dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    const auto adjustForDpi =
        SystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr) {
        adjustForDpi(&client, style, FALSE, 0, dpi);
    } else {
        AdjustWindowRectEx(&client, style, FALSE, 0);
    }
    return client;
}

bool SetClipboardText(HWND owner, std::wstring_view text) {
    if (OpenClipboard(owner) == FALSE) {
        return false;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory != nullptr) {
        auto* const units = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = L'\0';
        GlobalUnlock(memory);
        // The clipboard owns the memory once it takes it.
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!placed) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return placed;
}

void WindowTest::SetUp() {
    form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), TForm1::OnClose::KeepMessageLoop,
                                     AssumedWindows());
    ASSERT_NE(form_->Handle(), nullptr);
    form_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->Handle());
    Pump();
    ASSERT_EQ(GetForegroundWindow(), form_->Handle());
}

void WindowTest::TearDown() {
    form_.reset();
    Pump();
}

std::wstring WindowTest::Text(int index) const {
    HWND control = Control(index);
    const auto length = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied =
        static_cast<std::size_t>(SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                              reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return text;
}

bool WindowTest::IsShown(int index) const {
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
            return -1 - static_cast<int>(item);
        }
    }
    return static_cast<int>(layout::Controls.size());
}

void WindowTest::Pump() const {
    // WM_QUIT is not expected here: the window keeps the loop running when closed.
    EXPECT_TRUE(win32::DispatchPendingMessages(form_ ? form_->Handle() : nullptr));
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
    std::vector<INPUT> inputs;
    if (shift) {
        inputs.push_back(KeyInput(VK_SHIFT, false));
    }
    if (control) {
        inputs.push_back(KeyInput(VK_CONTROL, false));
    }
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    if (control) {
        inputs.push_back(KeyInput(VK_CONTROL, true));
    }
    if (shift) {
        inputs.push_back(KeyInput(VK_SHIFT, true));
    }
    Send(inputs);
    Pump();
}

void WindowTest::Type(std::wstring_view text) const {
    std::vector<INPUT> inputs;
    for (const wchar_t unit : text) {
        inputs.push_back(UnicodeInput(unit, false));
        inputs.push_back(UnicodeInput(unit, true));
    }
    if (!inputs.empty()) {
        Send(inputs);
    }
    Pump();
}

void WindowTest::Retype(int entry, std::wstring_view text) const {
    Focus(entry);
    SendMessageW(Control(entry), EM_SETSEL, 0, -1);
    if (text.empty()) {
        Press(VK_DELETE);
    } else {
        Type(text);
    }
}

void WindowTest::Paste(int entry, std::wstring_view text) const {
    ASSERT_TRUE(SetClipboardText(form_->Handle(), text));
    Focus(entry);
    SendMessageW(Control(entry), EM_SETSEL, 0, -1);
    Press('V', false, true);
}

void WindowTest::ClickRadioItem(int item) const {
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
