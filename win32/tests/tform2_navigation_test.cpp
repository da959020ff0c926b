// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Keyboard navigation in the decoder window through the dialog manager: the tab order of the
// layout, select-all on entering a box by Tab, and the arrow keys inside the byte-order choice.
#include <vector>

#include "decoder_fixture.h"

// The choice counts as one Tab stop, reached at its selected item, so the list names DeviceItem
// but not SiemensItem. Ending on Edit1 checks that the order wraps round.
TEST_F(DecoderInputTest, TabVisitsEveryControlInTheLayoutsOrder) {
    Focus(decoder_layout::Edit1);
    const std::vector<int> expected{decoder_layout::Edit2,
                                    decoder_layout::Edit3,
                                    decoder_layout::Edit4,
                                    decoder_layout::Edit5,
                                    DeviceItem,
                                    decoder_layout::Edit1};
    for (const int next : expected) {
        Press(VK_TAB);
        EXPECT_EQ(FocusedControl(), next);
    }
    // The forward pass ended in Edit1, so the first Shift+Tab must wrap backwards to the choice.
    const std::vector<int> back{DeviceItem, decoder_layout::Edit5, decoder_layout::Edit4};
    for (const int previous : back) {
        Press(VK_TAB, true);
        EXPECT_EQ(FocusedControl(), previous) << "Shift+Tab goes back";
    }
}

TEST_F(DecoderInputTest, ABoxEnteredByTabSelectsItsWholeText) {
    Retype(L"12 34 56 78");
    ASSERT_EQ(View().hexText, L"$78563412");
    // Leaves a bare caret after the first character, so the full selection found in Edit1 at the
    // end can only come from Tab.
    SendMessageW(Control(decoder_layout::Edit1), EM_SETSEL, 1, 1);
    for (const int box : {decoder_layout::Edit2, decoder_layout::Edit3, decoder_layout::Edit4,
                          decoder_layout::Edit5, decoder_layout::Edit1}) {
        Press(VK_TAB);
        if (box == decoder_layout::Edit1) {
            Press(VK_TAB);  // past the choice
        }
        ASSERT_EQ(FocusedControl(), box);
        // Starting at 99 makes the check fail if the message writes nothing.
        DWORD start = 99;
        DWORD end = 99;
        SendMessageW(Control(box), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0U) << "box " << box;
        EXPECT_EQ(end, Text(box).size()) << "box " << box;
    }
    // Typing now replaces the whole entry.
    Type(L"FF FF FF FF");
    // Edit1 comes last in the loop, so it still has the focus and its whole text selected when the
    // typing starts.
    EXPECT_EQ(Text(decoder_layout::Edit1), L"FF FF FF FF");
    EXPECT_EQ(View().signedText, L"-1");
}

TEST_F(DecoderInputTest, ArrowKeysMoveTheChoiceAndDecodeAgain) {
    // In device order these bytes read as $0100A086, which is 16818310. In the other order they
    // read as $000186A0, which is 100000, so each arrow key must change the result.
    Retype(L"86 A0 00 01");
    Press(VK_TAB, true);
    ASSERT_EQ(FocusedControl(), DeviceItem);
    Press(VK_DOWN);
    EXPECT_EQ(FocusedControl(), SiemensItem);
    EXPECT_EQ(Form().ItemIndex(), 1);
    EXPECT_EQ(View().signedText, L"100000");
    Press(VK_UP);
    EXPECT_EQ(Form().ItemIndex(), 0);
    EXPECT_EQ(View().signedText, L"16818310");
}

TEST_F(DecoderInputTest, TabEntersTheChoiceAtItsSelectedItem) {
    ChooseOrder(1);
    // Edit5 is the stop just before the choice, so one Tab enters it. With item 1 chosen, the
    // focus must skip item 0.
    Focus(decoder_layout::Edit5);
    Press(VK_TAB);
    EXPECT_EQ(FocusedControl(), SiemensItem);
}
