// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Keyboard navigation through the dialog manager: Tab order, select-all on entering an edit by
// Tab, and the arrow keys inside the Write/Read choice.
#include <vector>

#include "window_fixture.h"

namespace {

// Radio item i is reported as -1 - i by FocusedControl().
constexpr int WriteItem = -1;
constexpr int ReadItem = -2;

}  // namespace

TEST_F(WindowTest, TabVisitsTheTabStopsInTheirOrderAndSkipsTheDisabledMemo) {
    Focus(layout::Edit1);
    const std::vector<int> expected{layout::Edit2, layout::Edit5, layout::Edit6, layout::Edit8,
                                    layout::Edit9, WriteItem,     layout::Edit1};
    for (const int next : expected) {
        Press(VK_TAB);
        EXPECT_EQ(FocusedControl(), next);
    }
    Press(VK_TAB, true);
    EXPECT_EQ(FocusedControl(), WriteItem) << "Shift+Tab goes back";
}

TEST_F(WindowTest, AnEditEnteredByTabSelectsItsWholeText) {
    Retype(layout::Edit1, L"100");
    Focus(layout::Edit9);
    SendMessageW(Control(layout::Edit1), EM_SETSEL, 1, 1);
    Press(VK_TAB);  // to the choice
    Press(VK_TAB);  // round to the parameter number
    ASSERT_EQ(FocusedControl(), layout::Edit1);
    for (const int edit : {layout::Edit1, layout::Edit2}) {
        if (edit != layout::Edit1) {
            Press(VK_TAB);
        }
        DWORD start = 99;
        DWORD end = 99;
        SendMessageW(Control(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0U);
        EXPECT_EQ(end, Text(edit).size());
    }
    // Typing now replaces the whole entry.
    Press(VK_TAB, true);
    Type(L"7");
    EXPECT_EQ(Text(layout::Edit1), L"7");
}

TEST_F(WindowTest, ArrowKeysMoveTheChoiceAndConvert) {
    FocusRadioItem(0);
    Press(VK_DOWN);
    EXPECT_EQ(FocusedControl(), ReadItem);
    EXPECT_EQ(Form().ItemIndex(), 1);
    ExpectOpcodeBoxes(L"00 B0 00 00", L"B0 00 00 00");
    Press(VK_UP);
    EXPECT_EQ(Form().ItemIndex(), 0);
    ExpectOpcodeBoxes(L"00 80 00 00", L"80 00 00 00");
}

TEST_F(WindowTest, SpaceOnTheSelectedItemRunsNoConversion) {
    FocusRadioItem(0);
    Press(VK_SPACE);
    EXPECT_EQ(Form().ItemIndex(), 0);
    ExpectOpcodeBoxes(L"00 80", L"80 00");
}

TEST_F(WindowTest, TabEntersTheChoiceAtItsSelectedItem) {
    ClickRadioItem(1);
    Focus(layout::Edit9);
    Press(VK_TAB);
    EXPECT_EQ(FocusedControl(), ReadItem);
}
