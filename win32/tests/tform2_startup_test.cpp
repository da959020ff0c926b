// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window as it opens: stored texts, every box and the reason line empty, device
// order selected, and the settings each control was built with.
#include "decoder_fixture.h"

namespace {

// Callers mask the bits they need out of the returned style.
LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

// The shortest padded entry ("  A0  86  01  00  ") and an over-long one must be typed whole.
constexpr LRESULT ShortestLimit = 23;

}  // namespace

TEST_F(DecoderTest, OpensWithTheStoredTextsAndEmptyResults) {
    // An empty DecoderView compares the four result boxes and the reason line at once.
    EXPECT_EQ(View(), DecoderView{});
    EXPECT_EQ(Text(decoder_layout::Edit1), L"");
    EXPECT_EQ(Form().ItemIndex(), 0);
    EXPECT_EQ(Form().Order(), kova::ByteOrder::Device);
    // Asks the buttons themselves, so a form whose index and visible mark disagree fails here.
    EXPECT_EQ(SendMessageW(Form().RadioItem(0), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Form().RadioItem(1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Label2 is left out because the reason line has no text at the start; its visibility is
    // checked after the loop.
    const std::pair<int, const wchar_t*> captions[] = {
        {decoder_layout::Label1, L"HEX bytes:"},
        {decoder_layout::Label3, L"signed decimal:"},
        {decoder_layout::Label4, L"unsigned decimal:"},
        {decoder_layout::Label5, L"HEX value:"},
        {decoder_layout::Label6, L"other order:"},
        {decoder_layout::Label7, L"bytes 8 7 10 9"},
        {decoder_layout::Label8, L"device"},
        {decoder_layout::Label9, L"Siemens"},
        {decoder_layout::RadioGroup1, L"byte order"}};
    for (const auto& [control, caption] : captions) {
        EXPECT_EQ(Text(control), caption) << "control " << control;
        // WS_VISIBLE is the control's own style bit, so this holds whether or not the parent
        // window is on the screen.
        EXPECT_NE(Style(Control(control)) & WS_VISIBLE, 0) << "control " << control;
    }
    EXPECT_NE(Style(Control(decoder_layout::Label2)) & WS_VISIBLE, 0) << "the reason line";
}

TEST_F(DecoderTest, CarriesTheCaptionAndClassThatFindItFromOutside) {
    // Both the class and the whole title must match. A second window with the same pair on the
    // desktop could be found instead, so the test counts on there being just one.
    EXPECT_EQ(FindWindowW(L"TForm2", L"KOVA-Profibus-DP - parameter value - HEX -> decimal"),
              Form().Handle());
}

TEST_F(DecoderTest, IsAnOrdinaryTopLevelWindowOfItsOwn) {
    // WS_OVERLAPPEDWINDOW combines several bits. Comparing with the whole mask demands them all,
    // where a test for non-zero would pass on a single one.
    EXPECT_EQ(Style(Form().Handle()) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW)
        << "sizeable, usual border icons";
    EXPECT_EQ(GetParent(Form().Handle()), nullptr);
    // GetParent reports an owner only for pop-up windows, so an overlapped window's owner has to
    // be asked for separately.
    EXPECT_EQ(GetWindow(Form().Handle(), GW_OWNER), nullptr) << "no owner: it may go behind";
}

TEST_F(DecoderTest, TheChoiceIsAGroupOfTwoRadioItemsInOneColumn) {
    // The button type is a number in the low style bits, not a set of flags, so it is masked out
    // and compared for equality.
    EXPECT_EQ(Style(Control(decoder_layout::RadioGroup1)) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(WindowTextOf(Form().RadioItem(0)), L"bytes 7 8 9 10");
    EXPECT_EQ(WindowTextOf(Form().RadioItem(1)), L"bytes 8 7 10 9");
    for (int item = 0; item < 2; ++item) {
        EXPECT_EQ(Style(Form().RadioItem(item)) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
    }
}

TEST_F(DecoderTest, TheEntryTakesLongTextsAndTheBoxesAreReadOnlyTabStops) {
    const LRESULT limit = SendMessageW(Control(decoder_layout::Edit1), EM_GETLIMITTEXT, 0, 0);
    EXPECT_GE(limit, ShortestLimit) << "the platform's own limit";
    EXPECT_EQ(Style(Control(decoder_layout::Edit1)) & ES_READONLY, 0);
    for (const int box : {decoder_layout::Edit2, decoder_layout::Edit3, decoder_layout::Edit4,
                          decoder_layout::Edit5}) {
        // A read-only edit can still take the focus, and WS_TABSTOP is what lets Tab reach it.
        EXPECT_NE(Style(Control(box)) & ES_READONLY, 0) << "box " << box;
        EXPECT_NE(Style(Control(box)) & WS_TABSTOP, 0) << "box " << box;
    }
}

// No key is sent and no focus set here, so the result is what opening the window left behind.
TEST_F(DecoderTest, TheFocusStartsInTheEntry) {
    EXPECT_EQ(FocusedControl(), decoder_layout::Edit1);
}
