// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Places, sizes and fonts at the dpi the window runs at (96 or 192 in the test runs; the
// variable KOVA_EXPECTED_DPI names the one the run was set up for), and after a move to a
// monitor of another dpi.
#include <cstdlib>
#include <string>

#include "dpi_scaling.h"
#include "form_checks.h"
#include "window_fixture.h"

class GeometryTest : public WindowTest {
protected:
    // Every control where the layout puts it at `dpi`; labels sized to their captions in the
    // window font at that dpi.
    void ExpectLayoutAt(UINT dpi) const { ::ExpectLayoutAt(layout::Form, Form().Handle(), dpi); }
};

TEST_F(GeometryTest, RunsAtTheDpiTheTestWasSetUpFor) {
    const char* expected = std::getenv("KOVA_EXPECTED_DPI");
    if (expected == nullptr) {
        GTEST_SKIP() << "KOVA_EXPECTED_DPI not set";
    }
    EXPECT_EQ(Form().Dpi(), static_cast<UINT>(std::atoi(expected)));
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    const auto getDpiForWindow =
        SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        EXPECT_EQ(getDpiForWindow(Form().Handle()), Form().Dpi()) << "as Windows 10 says";
    }
}

TEST_F(GeometryTest, TheClientAreaAndPositionScaleWithTheDpi) {
    const UINT dpi = Form().Dpi();
    RECT client{};
    GetClientRect(Form().Handle(), &client);
    EXPECT_EQ(client.right, win32::Scale(443, dpi));
    EXPECT_EQ(client.bottom, win32::Scale(391, dpi));
    RECT frame{};
    GetWindowRect(Form().Handle(), &frame);
    EXPECT_EQ(frame.left, win32::Scale(192, dpi));
    EXPECT_EQ(frame.top, win32::Scale(131, dpi));
    const LONG_PTR style = GetWindowLongPtrW(Form().Handle(), GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW) << "sizeable, usual border icons";
}

TEST_F(GeometryTest, TheFrameIsTheOneWindows10DrawsAtTheDpi) {
    // The same frame whichever function sized the window, around the scaled client area.
    const UINT dpi = Form().Dpi();
    const RECT expected = Windows10WindowRect(
        RECT{0, 0, win32::Scale(443, dpi), win32::Scale(391, dpi)}, WS_OVERLAPPEDWINDOW, dpi);
    RECT frame{};
    GetWindowRect(Form().Handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
    EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
}

TEST_F(GeometryTest, EveryControlSitsWhereTheLayoutPutsIt) {
    const UINT dpi = Form().Dpi();
    ExpectLayoutAt(dpi);
    // A few places written out, so that a fault in scaling itself would show.
    const RECT edit1 = PlaceInParent(Control(layout::Edit1));
    EXPECT_EQ(Describe(edit1),
              Describe(RECT{win32::Scale(80, dpi), win32::Scale(72, dpi),
                            win32::Scale(80 + 73, dpi), win32::Scale(72 + 21, dpi)}));
}

TEST_F(GeometryTest, AMoveToAMonitorOfAnotherDpiRescalesEverything) {
    // 96 and 192: the window at either fits the test's screen (a window is kept within the
    // screen's size).
    const UINT other = Form().Dpi() == 96 ? 192 : 96;
    const RECT suggested = Windows10WindowRect(
        RECT{10, 20, 10 + win32::Scale(443, other), 20 + win32::Scale(391, other)},
        WS_OVERLAPPEDWINDOW, other);
    SendMessageW(Form().Handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(Form().Dpi(), other);
    RECT frame{};
    GetWindowRect(Form().Handle(), &frame);
    EXPECT_EQ(Describe(frame), Describe(suggested)) << "the window takes the suggested place";
    ExpectLayoutAt(other);
}
