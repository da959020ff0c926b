// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "user_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One key event by virtual-key code. A full stroke needs two, a press and then a release.
INPUT KeyInput(WORD key, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0U;
    return input;
}

// With KEYEVENTF_UNICODE the scan code carries the UTF-16 unit and wVk must stay 0, which the
// empty initialiser ensures. The typed text then does not depend on the keyboard layout.
INPUT UnicodeInput(wchar_t unit, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (release ? KEYEVENTF_KEYUP : 0U);
    return input;
}

// Sends the whole sequence in one call, so that no other input can slip in between its events.
// ASSERT_EQ needs a void function and returns from this one only: the test is marked as failed,
// but the callers run on.
void Send(std::vector<INPUT>& inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    ASSERT_EQ(sent, inputs.size()) << "SendInput refused the keys, error " << GetLastError();
}

}  // namespace

// Modifiers go down before the key and up after it in reverse order. Shift+Tab becomes Shift down,
// Tab down, Tab up, Shift up, so no modifier stays held for the next key.
void SendKey(WORD key, bool shift, bool control) {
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
}

void SendAltKey(WORD key) {
    std::vector<INPUT> inputs{KeyInput(VK_MENU, false), KeyInput(key, false), KeyInput(key, true),
                              KeyInput(VK_MENU, true)};
    Send(inputs);
}

void SendText(std::wstring_view text) {
    std::vector<INPUT> inputs;
    // Goes unit by unit, so a character outside the Basic Multilingual Plane is sent as its two
    // surrogates, four events in all.
    for (const wchar_t unit : text) {
        inputs.push_back(UnicodeInput(unit, false));
        inputs.push_back(UnicodeInput(unit, true));
    }
    if (!inputs.empty()) {
        Send(inputs);
    }
}

void SendClick(HWND window, POINT inWindow) {
    ClientToScreen(window, &inWindow);
    // Absolute coordinates run from 0 to 65535 across the primary monitor.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move{};
    move.type = INPUT_MOUSE;
    // Dividing by width - 1 maps the last pixel to the end of the range: on a 1920-pixel screen x
    // = 1919 gives 65535 and x = 0 gives 0.
    move.mi.dx = MulDiv(inWindow.x, 65535, width - 1);
    move.mi.dy = MulDiv(inWindow.y, 65535, height - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Press and release keep the move's coordinates, so both happen at the same point.
    INPUT press = move;
    press.mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    INPUT release = move;
    release.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    std::vector<INPUT> inputs{move, press, release};
    Send(inputs);
}

bool SetClipboardText(HWND owner, std::wstring_view text) {
    if (OpenClipboard(owner) == FALSE) {
        return false;
    }
    EmptyClipboard();
    // Room for the closing null as well: two characters need (2 + 1) * 2 = 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // SetClipboardData requires movable memory, hence the lock around the copying.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory != nullptr) {
        auto* const units = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = L'\0';
        GlobalUnlock(memory);
        // The clipboard owns the memory once it takes it.
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        // A refused block still belongs to this function and has to be freed here.
        if (!placed) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return placed;
}

std::wstring WindowTextOf(HWND window) {
    // The length may come out larger than the text, so the string is cut to the count really
    // copied. The extra unit holds the null that WM_GETTEXT writes but does not count.
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied =
        static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                              reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return text;
}

std::string Printable(std::wstring_view text) {
    std::string printable;
    for (const wchar_t unit : text) {
        // Keeps printable ASCII and turns each other unit into a question mark, so a surrogate
        // pair shows as two.
        printable.push_back(unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?');
    }
    return printable;
}

bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Wine's ntdll exports this function and that of Windows does not.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
