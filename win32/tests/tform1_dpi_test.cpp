// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Where the window's dpi comes from on each Windows, and that only the source differs: the
// window built with the dpi functions of Windows 7, Windows 8.1 or this Windows is the same
// window. Run with KOVA_DPI_FUNCTIONS=windows7, the whole window test program takes the path of
// a Windows that has none of the newer dpi functions.
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

using Assume = win32::DpiFunctions::Assume;

bool ThisWindowsHas(const wchar_t* library, const char* name) {
    return SystemFunction<void (*)()>(library, name) != nullptr;
}

// The newest source of the dpi that the assumed Windows has, by what this Windows exports.
win32::DpiSource ExpectedSource(Assume assume) {
    if (assume == Assume::ThisWindows && ThisWindowsHas(L"user32.dll", "GetDpiForWindow")) {
        return win32::DpiSource::Window;
    }
    if (assume != Assume::Windows7 && ThisWindowsHas(L"shcore.dll", "GetDpiForMonitor")) {
        return win32::DpiSource::Monitor;
    }
    return win32::DpiSource::System;
}

// The window's outer rectangle and each child's place in it, as text for comparing and reading.
std::vector<std::string> Geometry(const TForm1& form) {
    std::vector<std::string> places;
    const auto describe = [&places](HWND window, HWND parent) {
        RECT place{};
        GetWindowRect(window, &place);
        if (parent != nullptr) {
            MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
        }
        places.push_back(std::to_string(place.left) + "," + std::to_string(place.top) + " " +
                         std::to_string(place.right - place.left) + "x" +
                         std::to_string(place.bottom - place.top));
    };
    describe(form.Handle(), nullptr);
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        describe(form.Control(static_cast<int>(index)), form.Handle());
    }
    for (std::size_t item = 0; item < layout::RadioItems.size(); ++item) {
        describe(form.RadioItem(static_cast<int>(item)), form.Handle());
    }
    return places;
}

}  // namespace

TEST_F(WindowTest, TheDpiComesFromTheNewestSourceTheWindowsHas) {
    EXPECT_EQ(Form().DpiSource(), ExpectedSource(AssumedWindows()));
}

TEST_F(WindowTest, TheWindowIsTheSameWithTheDpiFunctionsOfEveryWindows) {
    const std::vector<std::string> shown = Geometry(Form());
    for (const Assume assume : {Assume::ThisWindows, Assume::Windows81, Assume::Windows7}) {
        SCOPED_TRACE("assumed Windows " + std::to_string(static_cast<int>(assume)));
        const TForm1 other(GetModuleHandleW(nullptr), TForm1::OnClose::KeepMessageLoop, assume);
        ASSERT_NE(other.Handle(), nullptr);
        EXPECT_EQ(other.DpiSource(), ExpectedSource(assume));
        EXPECT_EQ(other.Dpi(), Form().Dpi());
        EXPECT_EQ(Geometry(other), shown);
    }
}

TEST(DpiFunctionsTest, EachWindowsGivesTheSystemDpiAndFrame) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    const auto screenDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    const RECT client{0, 0, 443, 391};
    RECT systemFrame = client;
    AdjustWindowRectEx(&systemFrame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    for (const Assume assume : {Assume::ThisWindows, Assume::Windows81, Assume::Windows7}) {
        SCOPED_TRACE("assumed Windows " + std::to_string(static_cast<int>(assume)));
        const win32::DpiFunctions functions(assume);
        EXPECT_EQ(functions.ForSystem(), screenDpi);
        const RECT frame = functions.WindowRect(client, WS_OVERLAPPEDWINDOW, 0, screenDpi);
        EXPECT_EQ(frame.left, systemFrame.left);
        EXPECT_EQ(frame.top, systemFrame.top);
        EXPECT_EQ(frame.right, systemFrame.right);
        EXPECT_EQ(frame.bottom, systemFrame.bottom);
    }
}
