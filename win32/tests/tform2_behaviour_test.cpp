// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Typing, pasting and choosing in the decoder window as a user does, and what the boxes and the
// reason line show after each step: results or a reason on every keystroke, never both; nothing
// cut; every change of the choice decodes again; a change that changes nothing runs nothing; and
// screen readers hear of each new reason.
#include <vector>

#include "decoder_fixture.h"

namespace {

const DecoderView Hundred{L"100000", L"100000", L"$000186A0", L"86 A0 00 01", L""};

DecoderView Reason(const wchar_t* reason) { return DecoderView{L"", L"", L"", L"", reason}; }

// Live-region events raised in this thread, collected by an in-context hook.
std::vector<HWND>& LiveRegionEvents() {
    static std::vector<HWND> events;  // NOLINT: the hook's callback has no other way in
    return events;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG object,
                         LONG child, DWORD /*thread*/, DWORD /*time*/) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) {
        LiveRegionEvents().push_back(window);
    }
}

constexpr DWORD LiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8 and later

// Listens for live-region changes of this process while it lives.
class LiveRegionListener {
public:
    LiveRegionListener()
        : hook_(SetWinEventHook(LiveRegionChanged, LiveRegionChanged, nullptr, OnWinEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
        LiveRegionEvents().clear();
    }
    LiveRegionListener(const LiveRegionListener&) = delete;
    LiveRegionListener& operator=(const LiveRegionListener&) = delete;
    ~LiveRegionListener() {
        if (hook_ != nullptr) {
            UnhookWinEvent(hook_);
        }
    }
    [[nodiscard]] bool Listening() const { return hook_ != nullptr; }

private:
    HWINEVENTHOOK hook_;
};

}  // namespace

TEST_F(DecoderInputTest, EveryKeystrokeShowsTheValueOrWhyThereIsNone) {
    const std::pair<const wchar_t*, DecoderView> steps[] = {
        {L"A", Reason(L"8 hex digits needed, 1 found")},
        {L"0", Reason(L"8 hex digits needed, 2 found")},
        {L" ", Reason(L"8 hex digits needed, 2 found")},
        {L"8", Reason(L"8 hex digits needed, 3 found")},
        {L"6 01 0", Reason(L"8 hex digits needed, 7 found")},
        {L"0", Hundred},
        {L" ", Hundred},
        {L"1", Reason(L"8 hex digits needed, 9 found")},
    };
    Focus(decoder_layout::Edit1);
    for (const auto& [typed, shown] : steps) {
        Type(typed);
        EXPECT_EQ(View(), shown) << "after typing \"" << Printable(typed) << "\"";
    }
    Press(VK_BACK);
    EXPECT_EQ(View(), Hundred) << "backspace";
    EXPECT_EQ(Text(decoder_layout::Edit1), L"A0 86 01 00 ");
}

TEST_F(DecoderInputTest, ClearingTheEntryEmptiesEverything) {
    Retype(L"A0 8G 01 00");
    EXPECT_EQ(View(), Reason(L"\"G\" at position 5 is not a hex digit"));
    Retype(L"");
    EXPECT_EQ(View(), DecoderView{});
    Retype(L"FF FF FF FF");
    EXPECT_EQ(View(), (DecoderView{L"-1", L"4294967295", L"$FFFFFFFF", L"FF FF FF FF", L""}));
    Retype(L"   ");
    EXPECT_EQ(View(), DecoderView{}) << "blanks alone are no entry yet";
}

TEST_F(DecoderInputTest, ANewChoiceDecodesAgainAndNamesTheOtherOrder) {
    Retype(L"86 A0 00 01");
    EXPECT_EQ(View(), (DecoderView{L"16818310", L"16818310", L"$0100A086", L"A0 86 01 00", L""}))
        << "read in device order";
    EXPECT_EQ(Text(decoder_layout::Label7), L"bytes 8 7 10 9");
    ChooseOrder(1);
    EXPECT_EQ(View(), (DecoderView{L"100000", L"100000", L"$000186A0", L"A0 86 01 00", L""}));
    EXPECT_EQ(Text(decoder_layout::Label7), L"bytes 7 8 9 10");
    ChooseOrder(0);
    EXPECT_EQ(Text(decoder_layout::Label7), L"bytes 8 7 10 9");
    EXPECT_EQ(View().signedText, L"16818310");
}

TEST_F(DecoderInputTest, ClickingTheSelectedItemRunsNothing) {
    Retype(L"A0 86 01 00");
    SetWindowTextW(Control(decoder_layout::Edit2), L"untouched");
    SendMessageW(Form().RadioItem(0), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Text(decoder_layout::Edit2), L"untouched");
    SendMessageW(Form().RadioItem(1), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Text(decoder_layout::Edit2), L"16818310") << "a new choice decodes";
}

TEST_F(DecoderInputTest, AnEditThatLeavesTheTextAsItWasRunsNothing) {
    Retype(L"A0 86 01 00");
    SetWindowTextW(Control(decoder_layout::Edit3), L"untouched");
    // The last digit selected and typed over with itself.
    Focus(decoder_layout::Edit1);
    SendMessageW(Control(decoder_layout::Edit1), EM_SETSEL, 10, 11);
    Type(L"0");
    EXPECT_EQ(Text(decoder_layout::Edit1), L"A0 86 01 00");
    EXPECT_EQ(Text(decoder_layout::Edit3), L"untouched");
}

TEST_F(DecoderInputTest, LongEntriesAreTakenWholeAndGetTheirReason) {
    const std::wstring twice = L"  A0 86 01 00 A0 86 01 00 A0 86 01 00  ";
    Paste(twice);
    EXPECT_EQ(Text(decoder_layout::Edit1), twice) << "nothing cut";
    EXPECT_EQ(View(), Reason(L"8 hex digits needed, 24 found"));
    Retype(L"A0 86 01 00 A0 86 01 00 1");
    EXPECT_EQ(Text(decoder_layout::Edit1), L"A0 86 01 00 A0 86 01 00 1");
    EXPECT_EQ(View(), Reason(L"8 hex digits needed, 17 found"));
}

TEST_F(DecoderInputTest, ReasonsCountCharactersNotUtf16Units) {
    // A character outside the Basic Multilingual Plane is two UTF-16 units but one character.
    Paste(L"\U0001F600A0 86 01 00");
    EXPECT_EQ(View(), Reason(L"U+1F600 at position 1 is not a hex digit"));
    Paste(L"A0 \U0001F600 86 01 00");
    EXPECT_EQ(View(), Reason(L"U+1F600 at position 4 is not a hex digit"));
    Paste(L"A0 86 01 00\u00A0");
    EXPECT_EQ(View(), Reason(L"U+00A0 at position 12 is not a hex digit"));
    // A lone surrogate is no character at all: it reads as the replacement character.
    Paste(std::wstring(L"A0 86 ") + static_cast<wchar_t>(0xD800) + L"01 00");
    EXPECT_EQ(View(), Reason(L"U+FFFD at position 7 is not a hex digit"));
}

TEST_F(DecoderTest, ResultBoxesShowTheStartOfTheirText) {
    Retype(L"00 00 00 80");
    EXPECT_EQ(View().signedText, L"-2147483648");
    for (const int box : {decoder_layout::Edit2, decoder_layout::Edit3, decoder_layout::Edit4,
                          decoder_layout::Edit5}) {
        RECT client{};
        GetClientRect(Control(box), &client);
        const LRESULT at =
            SendMessageW(Control(box), EM_CHARFROMPOS, 0, MAKELPARAM(2, client.bottom / 2));
        EXPECT_EQ(LOWORD(at), 0) << "box " << box;
    }
}

TEST_F(DecoderInputTest, ScreenReadersHearOfEveryNewReasonAndOnlyThen) {
    const LiveRegionListener listener;
    ASSERT_TRUE(listener.Listening());
    // The live-region changes heard since the last call, all of them from the reason line.
    const auto heard = [this] {
        Pump();
        const std::vector<HWND> events = LiveRegionEvents();
        LiveRegionEvents().clear();
        for (HWND window : events) {
            EXPECT_EQ(window, Control(decoder_layout::Label2)) << "only the reason line";
        }
        return events.size();
    };
    Retype(L"A0");
    EXPECT_EQ(heard(), 2U) << "a reason appears, and changes with the second digit";
    Type(L" ");
    EXPECT_EQ(heard(), 0U) << "the same reason again is no news";
    Type(L"86");
    EXPECT_EQ(heard(), 2U) << "a new count of digits with each digit";
    Type(L" 01 00");
    EXPECT_EQ(heard(), 4U) << "three more counts, then the reason goes";
    EXPECT_EQ(Text(decoder_layout::Label2), L"");
    Type(L" ");
    EXPECT_EQ(heard(), 0U) << "no reason before, none now";
    Type(L"G");
    EXPECT_EQ(heard(), 1U);
    EXPECT_EQ(Text(decoder_layout::Label2), L"\"G\" at position 13 is not a hex digit");
}
