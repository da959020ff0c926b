// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window's places, sizes and fonts at the dpi the window runs at (96 or 192 in the
// test runs), after a move to a monitor of another dpi, and where it opens: at its stored
// position beside the converter window, moved onto the screen where that would leave part of it
// off the monitor's work area.
#include "decoder_fixture.h"
#include "dpi_scaling.h"
#include "form_checks.h"
#include "window_fixture.h"
#include "window_placement.h"

namespace {

RECT ScaledClient(UINT dpi) {
    return RECT{0, 0, win32::Scale(decoder_layout::ClientSize.width, dpi),
                win32::Scale(decoder_layout::ClientSize.height, dpi)};
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

}  // namespace

TEST_F(DecoderTest, TheClientAreaAndFrameScaleWithTheDpi) {
    const UINT dpi = Form().Dpi();
    RECT client{};
    GetClientRect(Form().Handle(), &client);
    EXPECT_EQ(Describe(client), Describe(ScaledClient(dpi)));
    const RECT expected = Windows10WindowRect(ScaledClient(dpi), WS_OVERLAPPEDWINDOW, dpi);
    RECT frame{};
    GetWindowRect(Form().Handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
    EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
}

TEST_F(DecoderTest, OpensAtItsStoredPositionUnlessThatLeavesTheScreen) {
    const UINT dpi = Form().Dpi();
    RECT frame{};
    GetWindowRect(Form().Handle(), &frame);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const RECT stored{win32::Scale(651, dpi), win32::Scale(131, dpi),
                      win32::Scale(651, dpi) + width, win32::Scale(131, dpi) + height};
    const RECT area = WorkAreaOf(Form().Handle());
    SCOPED_TRACE("work area " + Describe(area));
    if (stored.right <= area.right && stored.bottom <= area.bottom) {
        EXPECT_EQ(Describe(frame), Describe(stored)) << "beside the converter window";
    } else {
        // On this screen the stored place reaches past the work area: the window is moved
        // back just far enough.
        const LONG left = std::min(stored.left, area.right - width);
        const LONG top = std::min(stored.top, area.bottom - height);
        EXPECT_EQ(Describe(frame), Describe(RECT{left, top, left + width, top + height}));
    }
}

TEST_F(DecoderTest, EveryControlSitsWhereTheLayoutPutsIt) {
    const UINT dpi = Form().Dpi();
    ExpectLayoutAt(decoder_layout::Form, Form().Handle(), dpi);
    // A few places written out, so that a fault in scaling itself would show; the reason line
    // keeps its stored width, the width of the window's text column.
    EXPECT_EQ(Describe(PlaceInParent(Control(decoder_layout::Edit1))),
              Describe(RECT{win32::Scale(104, dpi), win32::Scale(72, dpi),
                            win32::Scale(104 + 177, dpi), win32::Scale(72 + 21, dpi)}));
    EXPECT_EQ(Describe(PlaceInParent(Control(decoder_layout::Label2))),
              Describe(RECT{win32::Scale(8, dpi), win32::Scale(97, dpi), win32::Scale(8 + 273, dpi),
                            win32::Scale(97 + 13, dpi)}));
}

TEST_F(DecoderTest, AMoveToAMonitorOfAnotherDpiRescalesEverything) {
    const UINT other = Form().Dpi() == 96 ? 192 : 96;
    const RECT client = ScaledClient(other);
    const RECT suggested = Windows10WindowRect(RECT{10, 20, 10 + client.right, 20 + client.bottom},
                                               WS_OVERLAPPEDWINDOW, other);
    SendMessageW(Form().Handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(Form().Dpi(), other);
    RECT frame{};
    GetWindowRect(Form().Handle(), &frame);
    EXPECT_EQ(Describe(frame), Describe(suggested)) << "the window takes the suggested place";
    ExpectLayoutAt(decoder_layout::Form, Form().Handle(), other);
}

TEST_F(DecoderTest, ALabelWhoseCaptionChangesFitsItsNewCaption) {
    // The other order's caption follows the choice; the label keeps fitting its caption.
    ChooseOrder(1);
    EXPECT_EQ(Text(decoder_layout::Label7), L"bytes 7 8 9 10");
    ExpectLayoutAt(decoder_layout::Form, Form().Handle(), Form().Dpi());
}

TEST(WindowPlacementTest, AWindowMovesNoFurtherThanItMustToLieWithinTheArea) {
    const RECT area{0, 0, 1024, 768};
    struct Case {
        RECT window;
        POINT expected;
    };
    const Case cases[] = {
        {{651, 131, 948, 383}, {651, 131}},   // fits: stays
        {{900, 131, 1197, 383}, {727, 131}},  // past the right edge
        {{651, 600, 948, 852}, {651, 516}},   // past the bottom
        {{900, 600, 1197, 852}, {727, 516}},  // both
        {{-50, -20, 247, 232}, {0, 0}},       // past the left and top edges
        {{100, 100, 1300, 900}, {0, 0}},      // larger than the area: its corner inside
        {{0, 0, 1024, 768}, {0, 0}},          // exactly the area
    };
    for (const Case& sample : cases) {
        const POINT corner = win32::WithinArea(sample.window, area);
        EXPECT_EQ(corner.x, sample.expected.x) << Describe(sample.window);
        EXPECT_EQ(corner.y, sample.expected.y) << Describe(sample.window);
    }
    // A work area that does not start at the origin (a task bar at the top or left, a second
    // monitor).
    const RECT shifted{1920, 40, 3200, 1024};
    const POINT corner = win32::WithinArea(RECT{3000, 900, 3297, 1152}, shifted);
    EXPECT_EQ(corner.x, 2903);
    EXPECT_EQ(corner.y, 772);
}
