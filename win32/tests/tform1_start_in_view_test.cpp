// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The narrow opcode boxes, which hold all four pairs of the opcode's sum but show two: after a
// conversion, whatever the user did in them (Tab and Shift+Tab through them, Ctrl+A, a click and
// End), each shows its first pair at its left once the focus has left it, and while Tab has it.
// What a box shows is read by the documented messages: the character at the left edge of its
// formatting rectangle (EM_CHARFROMPOS) and where its first character lies (EM_POSFROMCHAR).
// The wide value boxes keep the behaviour every box had before.
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

RECT FormattingRect(HWND edit) {
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return format;
}

// The index of the character at the box's left edge, where its text starts when it is not
// scrolled.
int FirstCharacterShown(HWND edit) {
    const RECT format = FormattingRect(edit);
    const LRESULT at = SendMessageW(edit, EM_CHARFROMPOS, 0,
                                    MAKELPARAM(format.left, (format.top + format.bottom) / 2));
    return LOWORD(at);
}

// Where a character starts, across the box (negative when scrolled out to the left).
int CharacterX(HWND edit, int index) {
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    return static_cast<short>(LOWORD(at));
}

struct Selection {
    DWORD start;
    DWORD end;
};

Selection SelectionOf(HWND edit) {
    Selection selection{99, 99};
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start),
                 reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

}  // namespace

class StartInViewTest : public WindowTest {
protected:
    // A conversion that fills the narrow boxes with more than they show.
    void Convert() const {
        Retype(layout::Edit1, L"100");
        ExpectOpcodeBoxes(L"64 80 00 00", L"80 64 00 00");
    }

    // A click into the box, `across` pixels from its left edge.
    void Click(int box, int across) const {
        RECT client{};
        GetClientRect(Control(box), &client);
        SendClick(Control(box), POINT{across, client.bottom / 2});
        Pump();
    }

    void ExpectStartShown(int box, const char* after) const {
        HWND edit = Control(box);
        EXPECT_EQ(FirstCharacterShown(edit), 0) << "box " << box << " after " << after;
        EXPECT_EQ(CharacterX(edit, 0), FormattingRect(edit).left)
            << "box " << box << " after " << after;
    }

    void ExpectNarrowBoxesShowTheirStart(const char* after) const {
        for (const int box : {layout::Edit2, layout::Edit5}) {
            ExpectStartShown(box, after);
        }
    }

    // The whole text selected, the caret at its start, the start in view.
    void ExpectEnteredByKeyboard(int box) const {
        ASSERT_EQ(FocusedControl(), box);
        HWND edit = Control(box);
        const Selection selection = SelectionOf(edit);
        EXPECT_EQ(selection.start, 0U) << "box " << box;
        EXPECT_EQ(selection.end, Text(box).size()) << "box " << box;
        POINT caret{};
        ASSERT_NE(GetCaretPos(&caret), FALSE);
        EXPECT_EQ(caret.x, CharacterX(edit, 0)) << "the caret at the start of box " << box;
        ExpectStartShown(box, "entered by the keyboard");
    }
};

TEST_F(StartInViewTest, TheLayoutMarksTheNarrowBoxesOnly) {
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        const bool narrow =
            static_cast<int>(index) == layout::Edit2 || static_cast<int>(index) == layout::Edit5;
        EXPECT_EQ(layout::Controls.at(index).keepsStartInView, narrow) << "control " << index;
    }
    // They are narrower than what a conversion writes into them.
    Convert();
    HWND edit = Control(layout::Edit5);
    EXPECT_GT(CharacterX(edit, 10), FormattingRect(edit).right);
}

TEST_F(StartInViewTest, TabThroughBothBoxesAndOn) {
    Convert();
    Press(VK_TAB);
    ExpectEnteredByKeyboard(layout::Edit2);
    Press(VK_TAB);
    ExpectEnteredByKeyboard(layout::Edit5);
    ExpectStartShown(layout::Edit2, "Tab on to the next box");
    Press(VK_TAB);
    ASSERT_EQ(FocusedControl(), layout::Edit6);
    ExpectNarrowBoxesShowTheirStart("Tab through both and on");
}

TEST_F(StartInViewTest, ShiftTabBackIntoTheBoxes) {
    Convert();
    Focus(layout::Edit6);
    Press(VK_TAB, true);
    ExpectEnteredByKeyboard(layout::Edit5);
    Press(VK_TAB, true);
    ExpectEnteredByKeyboard(layout::Edit2);
    ExpectStartShown(layout::Edit5, "Shift+Tab on to the box before");
}

// While it has the focus the user may scroll a box; it shows its start again once the focus
// has gone, however it went.
TEST_F(StartInViewTest, ScrolledByTheUserWhileFocusedThenLeft) {
    enum class Keys { CtrlA, End, RightArrows };
    enum class Away { Click, Tab, ShiftTab };
    struct Case {
        int box;
        Keys keys;
        Away away;
        const char* name;
    };
    const std::vector<Case> cases{
        {layout::Edit2, Keys::CtrlA, Away::Click, "Ctrl+A in Edit2, a click elsewhere"},
        {layout::Edit5, Keys::CtrlA, Away::Click, "Ctrl+A in Edit5, a click elsewhere"},
        {layout::Edit2, Keys::End, Away::Tab, "a click and End in Edit2, Tab away"},
        {layout::Edit5, Keys::End, Away::Tab, "a click and End in Edit5, Tab away"},
        {layout::Edit5, Keys::End, Away::ShiftTab, "a click and End in Edit5, Shift+Tab away"},
        {layout::Edit2, Keys::RightArrows, Away::Click, "arrows to the end of Edit2, a click"},
    };
    Convert();
    // A new place for each click, well apart from the one before: two clicks close together in
    // one box make a double click, which selects a word and leaves the focus where it was.
    int clicks = 0;
    const auto across = [&clicks] { return 4 + ((7 * clicks++) % 30); };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Click(test.box, across());
        ASSERT_EQ(FocusedControl(), test.box);
        switch (test.keys) {
        case Keys::CtrlA:
            Press('A', false, true);
            EXPECT_EQ(SelectionOf(Control(test.box)).end, Text(test.box).size());
            break;
        case Keys::End:
            Press(VK_END);
            EXPECT_GT(FirstCharacterShown(Control(test.box)), 0) << "End scrolls the box";
            break;
        case Keys::RightArrows:
            for (int i = 0; i < 11; ++i) {
                Press(VK_RIGHT);
            }
            EXPECT_GT(FirstCharacterShown(Control(test.box)), 0) << "the arrows scroll the box";
            break;
        }
        switch (test.away) {
        case Away::Click:
            Click(layout::Edit6, across());
            break;
        case Away::Tab:
            Press(VK_TAB);
            break;
        case Away::ShiftTab:
            Press(VK_TAB, true);
            break;
        }
        ASSERT_NE(FocusedControl(), test.box);
        // The box the focus went to by the keyboard shows its start too.
        ExpectNarrowBoxesShowTheirStart(test.name);
    }
}

// The window losing the focus takes it from the box too.
TEST_F(StartInViewTest, AnotherWindowTakingTheFocus) {
    Convert();
    Click(layout::Edit5, 6);
    Press(VK_END);
    ASSERT_GT(FirstCharacterShown(Control(layout::Edit5)), 0);
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                 50, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    Pump();
    EXPECT_EQ(GetForegroundWindow(), other);
    ExpectNarrowBoxesShowTheirStart("another window took the focus");
    DestroyWindow(other);
    Pump();
}

// A whole-text selection asked for by the program is taken the same way: the caret at the
// start. Any other selection is left as asked.
TEST_F(StartInViewTest, OnlyWholeTextSelectionsAreTurnedAround) {
    Convert();
    Focus(layout::Edit5);
    HWND edit = Control(layout::Edit5);
    SendMessageW(edit, EM_SETSEL, 3, 8);
    const Selection part = SelectionOf(edit);
    EXPECT_EQ(part.start, 3U);
    EXPECT_EQ(part.end, 8U);
    POINT caret{};
    ASSERT_NE(GetCaretPos(&caret), FALSE);
    EXPECT_EQ(caret.x, CharacterX(edit, 8)) << "the caret at the end asked for";
    SendMessageW(edit, EM_SETSEL, 0, -1);
    ExpectEnteredByKeyboard(layout::Edit5);
}

// Before: every box entered by Tab has its whole text selected and the caret at its end.
TEST_F(StartInViewTest, TheWideBoxesKeepTheirBehaviour) {
    Retype(layout::Edit6, L"100000");
    for (const int box : {layout::Edit8, layout::Edit9}) {
        Press(VK_TAB);
        ASSERT_EQ(FocusedControl(), box);
        const Selection selection = SelectionOf(Control(box));
        EXPECT_EQ(selection.start, 0U);
        EXPECT_EQ(selection.end, Text(box).size());
        POINT caret{};
        ASSERT_NE(GetCaretPos(&caret), FALSE);
        EXPECT_GT(caret.x, CharacterX(Control(box), 10)) << "the caret at the end of box " << box;
    }
    Press(VK_TAB);  // on to the choice
    const Selection kept = SelectionOf(Control(layout::Edit9));
    EXPECT_EQ(kept.start, 0U);
    EXPECT_EQ(kept.end, Text(layout::Edit9).size()) << "the selection stays as it was";
}
