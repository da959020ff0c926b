// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The window as it opens: stored texts, no conversion run, the warning hidden, Write selected,
// and the settings each control was built with.
#include "window_fixture.h"

namespace {

// Reads the style as it stands at the call. The low bits mean different things for buttons and
// edits, so callers mask with constants of the control's own class.
LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

}  // namespace

// A conversion writes four pairs into the opcode boxes, such as "00 80 00 00" for Write with
// parameter 0. Finding just "00 80" and "80 00" here therefore shows that none has run.
TEST_F(WindowTest, OpensWithTheStoredTextsAndRunsNoConversion) {
    ExpectOpcodeBoxes(L"00 80", L"80 00");
    ExpectOperandBoxes(L"0", L"0");
    EXPECT_EQ(Text(layout::Edit1), L"0");
    EXPECT_EQ(Text(layout::Edit6), L"0");
    EXPECT_EQ(Form().ItemIndex(), 0);
    // The buttons are asked as well as the form, so an index that disagrees with the visible marks
    // fails.
    EXPECT_EQ(SendMessageW(Form().RadioItem(0), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Form().RadioItem(1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(IsShown(layout::Label1));
    EXPECT_EQ(Text(layout::Label1), L"to big");
}

TEST_F(WindowTest, CarriesTheCaptionAndClassThatFindItFromOutside) {
    // FindWindowW compares the whole title, so any change to the caption's wording or spacing
    // breaks this lookup.
    EXPECT_EQ(FindWindowW(L"TForm1", L"KOVA-Profibus-DP - write/read parameter - decimal -> HEX"),
              Form().Handle());
}

TEST_F(WindowTest, TheChoiceIsAGroupOfTwoRadioItemsInOneColumn) {
    EXPECT_EQ(Text(layout::RadioGroup1), L"Parameter");
    // Button types are numbers in the low four bits, not separate flags: BS_GROUPBOX is 7 and
    // BS_AUTORADIOBUTTON is 9, which share bit 1. The masked value must be compared for equality;
    // a plain bit test would confuse them.
    EXPECT_EQ((Style(Control(layout::RadioGroup1)) & BS_TYPEMASK), BS_GROUPBOX);
    std::array<wchar_t, 16> text{};
    GetWindowTextW(Form().RadioItem(0), text.data(), static_cast<int>(text.size()));
    EXPECT_STREQ(text.data(), L"Write");
    GetWindowTextW(Form().RadioItem(1), text.data(), static_cast<int>(text.size()));
    EXPECT_STREQ(text.data(), L"Read");
    for (int item = 0; item < 2; ++item) {
        EXPECT_EQ((Style(Form().RadioItem(item)) & BS_TYPEMASK), BS_AUTORADIOBUTTON);
    }
}

TEST_F(WindowTest, EntriesTakeElevenCharactersAndResultBoxesAreReadOnly) {
    for (const int entry : {layout::Edit1, layout::Edit6}) {
        // The limit holds for typing and pasting; text set by WM_SETTEXT is not cut to it.
        EXPECT_EQ(SendMessageW(Control(entry), EM_GETLIMITTEXT, 0, 0), 11);
        EXPECT_EQ(Style(Control(entry)) & ES_READONLY, 0);
    }
    for (const int box : {layout::Edit2, layout::Edit5, layout::Edit8, layout::Edit9}) {
        EXPECT_NE(Style(Control(box)) & ES_READONLY, 0);
        EXPECT_NE(Style(Control(box)) & WS_TABSTOP, 0) << "result boxes are tab stops too";
    }
}

TEST_F(WindowTest, TheMemoIsDisabledWrapsAndHasNoScrollBars) {
    const HWND memo = Control(layout::Memo2);
    EXPECT_FALSE(IsWindowEnabled(memo));
    const LONG_PTR style = Style(memo);
    EXPECT_NE(style & ES_MULTILINE, 0);
    // A multiline edit wraps at its width only without horizontal scrolling, so either horizontal
    // style would turn wrapping off.
    EXPECT_EQ(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL), 0);
    // Wrapped lines count too, so the number varies with font and width; only a lower bound is
    // checked.
    EXPECT_EQ(SendMessageW(memo, EM_GETLINECOUNT, 0, 0) >= 11, true);
    const std::wstring text = Text(layout::Memo2);
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins this way.
    EXPECT_EQ(text.rfind(L"Write or read KOVA parameter:\r\n\r\n1) write OPCODE bytes 5 - 6 "
                         L"(parameter write or read) \r\n",
                         0),
              0U);
    EXPECT_NE(text.find(L"\r\n3) wait for Bit 8 =\"1\" (HANDSHAKE) in status word\r\n    -> "
                        L"will be set by the KOVA after 2 - 4 ms after \"EXECUTE_OPCODE\" - see "
                        L"2) \r\n\r\n4) reset"),
              std::wstring::npos);
    // Checking the tail as well catches a text cut short on its way into the control.
    EXPECT_TRUE(text.ends_with(L"in control word from \"1\" to \"0\""));
}

TEST_F(WindowTest, TheFocusStartsInTheParameterNumber) {
    EXPECT_EQ(FocusedControl(), layout::Edit1);
}
