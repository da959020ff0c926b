// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Typing, pasting and choosing, as a user does, and what the boxes and the warning show after
// each step.
#include "window_fixture.h"

TEST_F(WindowTest, TypingTheParameterNumberShowsAllFourBytes) {
    Focus(layout::Edit1);
    Press(VK_END);
    Press(VK_BACK);
    EXPECT_EQ(Text(layout::Edit1), L"");
    ExpectOpcodeBoxes(L"00 80 00 00", L"80 00 00 00");
    Type(L"100");
    EXPECT_EQ(Text(layout::Edit1), L"100");
    ExpectOpcodeBoxes(L"64 80 00 00", L"80 64 00 00");
    ExpectOperandBoxes(L"0", L"0");
}

TEST_F(WindowTest, TypingTheValueLeavesTheOpcodeBoxes) {
    Retype(layout::Edit6, L"100000");
    ExpectOperandBoxes(L"A0 86 01 00", L"86 A0 00 01");
    ExpectOpcodeBoxes(L"00 80", L"80 00");
}

TEST_F(WindowTest, ResultBoxesShowTheStartOfTheirText) {
    Retype(layout::Edit1, L"100");
    for (const int box : {layout::Edit2, layout::Edit5}) {
        DWORD start = 1;
        DWORD end = 1;
        SendMessageW(Control(box), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0U);
        EXPECT_EQ(end, 0U);
        // The character at the box's left edge is the first one.
        RECT client{};
        GetClientRect(Control(box), &client);
        const LRESULT at =
            SendMessageW(Control(box), EM_CHARFROMPOS, 0, MAKELPARAM(2, client.bottom / 2));
        EXPECT_EQ(LOWORD(at), 0) << "box " << box;
    }
}

TEST_F(WindowTest, PastingReplacesTheSelectionAndIsCutAtElevenCharacters) {
    Paste(layout::Edit6, L"$12345678");
    EXPECT_EQ(Text(layout::Edit6), L"$12345678");
    ExpectOperandBoxes(L"78 56 34 12", L"56 78 12 34");
    Paste(layout::Edit1, L"12345678901234");
    EXPECT_EQ(Text(layout::Edit1), L"12345678901");
}

TEST_F(WindowTest, TypingStopsAtElevenCharacters) {
    Retype(layout::Edit1, L"123456789012345");
    EXPECT_EQ(Text(layout::Edit1), L"12345678901");
    Retype(layout::Edit6, L"-1-1-1-1-1-1-1");
    EXPECT_EQ(Text(layout::Edit6), L"-1-1-1-1-1-");
}

TEST_F(WindowTest, ChoosingReadConvertsTheParameterNumberAgain) {
    ClickRadioItem(1);
    EXPECT_EQ(Form().ItemIndex(), 1);
    ExpectOpcodeBoxes(L"00 B0 00 00", L"B0 00 00 00");
    ExpectOperandBoxes(L"0", L"0");
    ClickRadioItem(0);
    ExpectOpcodeBoxes(L"00 80 00 00", L"80 00 00 00");
}

TEST_F(WindowTest, ClickingTheSelectedItemRunsNoConversion) {
    ClickRadioItem(0);
    EXPECT_EQ(Form().ItemIndex(), 0);
    ExpectOpcodeBoxes(L"00 80", L"80 00");
    // Also after a change: the boxes keep what they show although the text was retyped by hand.
    ClickRadioItem(1);
    SetWindowTextW(Control(layout::Edit5), L"untouched");
    ClickRadioItem(1);
    EXPECT_EQ(Text(layout::Edit5), L"untouched");
}

TEST_F(WindowTest, TheHandlerThatRanLastDecidesTheWarning) {
    Retype(layout::Edit1, L"9999999999");
    EXPECT_TRUE(IsShown(layout::Label1));
    ExpectOpcodeBoxes(L"FF 49 9B 3B", L"49 FF 3B 9B");
    Retype(layout::Edit6, L"5");
    EXPECT_FALSE(IsShown(layout::Label1)) << "the value is fine, and its handler ran last";
    EXPECT_EQ(Text(layout::Edit1), L"9999999999");
    ClickRadioItem(1);
    EXPECT_TRUE(IsShown(layout::Label1)) << "a new choice judges the parameter number again";
    Retype(layout::Edit6, L"12345678901");
    EXPECT_TRUE(IsShown(layout::Label1));
    Retype(layout::Edit1, L"");
    EXPECT_FALSE(IsShown(layout::Label1)) << "an empty entry reads as 0";
    ExpectOpcodeBoxes(L"00 B0 00 00", L"B0 00 00 00");
}

TEST_F(WindowTest, AnEditThatLeavesTheTextAsItWasRunsNoConversion) {
    Retype(layout::Edit1, L"9999999999");
    Retype(layout::Edit6, L"5");
    ASSERT_FALSE(IsShown(layout::Label1));
    // The last digit selected and typed over with itself.
    Focus(layout::Edit1);
    SendMessageW(Control(layout::Edit1), EM_SETSEL, 9, 10);
    Type(L"9");
    EXPECT_EQ(Text(layout::Edit1), L"9999999999");
    EXPECT_FALSE(IsShown(layout::Label1));
}

TEST_F(WindowTest, ACharacterWithoutASingleByteFormStopsTheReading) {
    // U+20AC has no single-byte form; U+00E9 has one, but no entry accepts it either.
    Paste(layout::Edit1, L"12\u20AC4");
    EXPECT_EQ(Text(layout::Edit1), L"12\u20AC4");
    ExpectOpcodeBoxes(L"0C 80 00 00", L"80 0C 00 00");
    Paste(layout::Edit6, L"7\u00E95");
    ExpectOperandBoxes(L"07 00 00 00", L"00 07 00 00");
    // Near the end of an eleven-character entry it raises the warning like any bad character
    // there: the reading stops at position 10.
    Paste(layout::Edit6, L"12345678\u4E00");
    EXPECT_FALSE(IsShown(layout::Label1));
    Paste(layout::Edit6, L"123456789\u4E00");
    EXPECT_TRUE(IsShown(layout::Label1));
    ExpectOperandBoxes(L"15 CD 5B 07", L"CD 15 07 5B");
}

TEST_F(WindowTest, UndoRestoresTheEntryAndConvertsIt) {
    Retype(layout::Edit6, L"100");
    Press('Z', false, true);
    EXPECT_EQ(Text(layout::Edit6), L"0");
    ExpectOperandBoxes(L"00 00 00 00", L"00 00 00 00");
}
