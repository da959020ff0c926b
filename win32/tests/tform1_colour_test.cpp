// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Colours: the aqua result boxes, the red warning, the window's face colour behind labels and
// the usual window colour of the entries and the memo, both as the window hands them to the
// controls and as pixels on the screen.
#include "form_checks.h"
#include "window_fixture.h"

namespace {

constexpr COLORREF Aqua = RGB(0, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);

}  // namespace

TEST_F(WindowTest, ResultBoxesAreAquaAlthoughReadOnly) {
    for (const int box : {layout::Edit2, layout::Edit5, layout::Edit8, layout::Edit9}) {
        // Read-only edits ask with WM_CTLCOLORSTATIC.
        const Paint paint = AskColours(Form().Handle(), Control(box), WM_CTLCOLORSTATIC);
        EXPECT_EQ(paint.brush, Aqua) << "box " << box;
        EXPECT_EQ(paint.textBackground, Aqua) << "box " << box;
        const SIZE size = ClientSize(Control(box));
        EXPECT_EQ(PixelAt(Control(box), size.cx - 3, size.cy / 2), Aqua) << "box " << box;
    }
}

TEST_F(WindowTest, TheWarningIsRed) {
    Retype(layout::Edit1, L"9999999999");
    ASSERT_TRUE(IsShown(layout::Label1));
    const Paint paint = AskColours(Form().Handle(), Control(layout::Label1), WM_CTLCOLORSTATIC);
    EXPECT_EQ(paint.brush, Red);
    EXPECT_EQ(paint.textBackground, Red);
    EXPECT_EQ(PixelAt(Control(layout::Label1), 0, 0), Red);
}

TEST_F(WindowTest, LabelsTakeTheWindowsFaceColourAndEditsTheWindowColour) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(AskColours(Form().Handle(), Control(layout::Label2), WM_CTLCOLORSTATIC).brush, face);
    EXPECT_EQ(PixelAt(Form().Handle(), 2, 2), face);
    for (const int entry : {layout::Edit1, layout::Edit6}) {
        EXPECT_EQ(AskColours(Form().Handle(), Control(entry), WM_CTLCOLOREDIT).brush, window);
        const SIZE size = ClientSize(Control(entry));
        EXPECT_EQ(PixelAt(Control(entry), size.cx - 3, size.cy / 2), window);
    }
    // The memo keeps the window colour although disabled (it asks with WM_CTLCOLORSTATIC).
    EXPECT_EQ(AskColours(Form().Handle(), Control(layout::Memo2), WM_CTLCOLORSTATIC).brush, window);
    const SIZE memo = ClientSize(Control(layout::Memo2));
    EXPECT_EQ(PixelAt(Control(layout::Memo2), memo.cx - 4, 4), window);
}
