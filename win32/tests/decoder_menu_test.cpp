// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window as the converter window's system menu opens it: the item near the end of
// the menu, chosen with the keyboard (Alt+Space, then its access key H) or by its shortcut
// Ctrl+Shift+D from anywhere in the converter window; one decoder window only, brought forward
// (and restored) when chosen again; Escape or closing it leaves the converter window, which
// Escape leaves open; closing the converter window ends the program and takes the decoder window
// with it; and the converter window stays as it was, its keys its own. After it, the About item
// (access key A) and its message box, which Escape closes.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "message_loop.h"
#include "user_input.h"
#include "window_fixture.h"

namespace {

constexpr UINT MenuSafetyMilliseconds = 5000;

void CALLBACK CloseMenu(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
    EndMenu();
}

void Pump() { EXPECT_TRUE(win32::DispatchPendingMessages()); }

// What a timer saw of the About box while the box ran its own message loop, and whether Escape
// closed it.
struct AboutBoxSeen {
    HWND box = nullptr;
    std::wstring caption;
    std::vector<std::wstring> texts;
    bool ownerDisabled = false;
    int ticksAfterEscape = -1;
};

constexpr UINT_PTR AboutTimer = 0x4B01;
constexpr UINT AboutTimerMilliseconds = 50;
// About two seconds for Escape to close the box before the timer closes it itself.
constexpr int TicksForEscape = 40;

// The window property through which the timer, which has no parameter of its own, finds what to
// fill in.
constexpr const wchar_t* AboutSeenProperty = L"KovaAboutBoxSeen";

void CALLBACK WatchAboutBox(HWND owner, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    auto* const watched = static_cast<AboutBoxSeen*>(GetPropW(owner, AboutSeenProperty));
    if (watched == nullptr) {
        return;
    }
    AboutBoxSeen& seen = *watched;
    if (seen.box == nullptr) {
        seen.box = FindWindowW(L"#32770", L"About kova-pb-dp");
        if (seen.box == nullptr) {
            return;
        }
        // Once the box shows, its own message loop runs until Escape closes it.
        seen.caption = WindowTextOf(seen.box);
        for (HWND child = GetWindow(seen.box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            seen.texts.push_back(WindowTextOf(child));
        }
        seen.ownerDisabled = IsWindowEnabled(owner) == FALSE;
        SetForegroundWindow(seen.box);
        SendKey(VK_ESCAPE);
        seen.ticksAfterEscape = 0;
        return;
    }
    if (IsWindow(seen.box) == FALSE) {
        KillTimer(owner, timer);
        return;
    }
    if (++seen.ticksAfterEscape > TicksForEscape) {
        // Escape did not close it: the test fails rather than wait for ever.
        PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
    }
}

bool HasLine(const std::vector<std::wstring>& texts, std::wstring_view line) {
    return std::ranges::any_of(
        texts, [line](const std::wstring& text) { return text.find(line) != std::wstring::npos; });
}

// The menu's item at `position`: its text and whether it is a separator.
struct MenuItem {
    std::wstring text;
    bool separator;
};

MenuItem ItemAt(HMENU menu, int position) {
    std::vector<wchar_t> text(128, L'\0');
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return MenuItem{std::wstring(text.data()), (info.fType & MFT_SEPARATOR) != 0};
}

// The decoder windows of this process.
std::vector<HWND> DecoderWindows() {
    std::vector<HWND> found;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"TForm2", nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId()) {
            found.push_back(window);
        }
    }
    return found;
}

// What anyone can see of a window and its controls: places, texts, styles.
std::vector<std::wstring> Appearance(HWND window) {
    std::vector<std::wstring> seen;
    const auto describe = [&seen](HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        seen.push_back(std::to_wstring(place.left) + L"," + std::to_wstring(place.top) + L" " +
                       std::to_wstring(place.right - place.left) + L"x" +
                       std::to_wstring(place.bottom - place.top) + L" style " +
                       std::to_wstring(GetWindowLongPtrW(control, GWL_STYLE)) + L" " +
                       WindowTextOf(control));
    };
    describe(window);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        describe(child);
    }
    return seen;
}

}  // namespace

class DecoderMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        application_ = std::make_unique<Application>(
            GetModuleHandleW(nullptr), TForm1::OnClose::KeepMessageLoop, AssumedWindows());
        ASSERT_NE(Main(), nullptr);
        application_->Form1().Show(SW_SHOWNORMAL);
        SetForegroundWindow(Main());
        Pump();
        ASSERT_EQ(GetForegroundWindow(), Main());
    }
    void TearDown() override {
        application_.reset();
        Pump();
    }

    [[nodiscard]] Application& App() const { return *application_; }
    [[nodiscard]] HWND Main() const { return application_->Form1().Handle(); }

    // H chooses "HEX -> decimal...".
    static void ChooseDecoderItem() { ChooseItem({'H'}); }

    // Alt+Space, then Up to the menu's last item, About, and Enter: the About box, which runs
    // its own message loop until it is closed. A timer looks at it meanwhile and presses Escape.
    // (Its access key A is not used here: Wine puts an "About Wine" item with the same key into
    // every system menu, which Windows does not.)
    AboutBoxSeen ChooseAboutItem() const {
        AboutBoxSeen seen;
        SetPropW(Main(), AboutSeenProperty, &seen);
        SetTimer(Main(), AboutTimer, AboutTimerMilliseconds, WatchAboutBox);
        ChooseItem({VK_UP, VK_RETURN});
        KillTimer(Main(), AboutTimer);
        RemovePropW(Main(), AboutSeenProperty);
        return seen;
    }

    void Activate(HWND window) const {
        SetForegroundWindow(window);
        Pump();
        ASSERT_EQ(GetForegroundWindow(), window);
    }

private:
    // Alt+Space opens the active window's system menu; the keys choose an item. Should the menu
    // stay open (no item by those keys), a timer closes it, so the test fails instead of waiting
    // for ever.
    static void ChooseItem(std::initializer_list<WORD> keys) {
        const UINT_PTR timer = SetTimer(nullptr, 0, MenuSafetyMilliseconds, CloseMenu);
        SendAltKey(VK_SPACE);
        for (const WORD key : keys) {
            SendKey(key);
        }
        Pump();
        KillTimer(nullptr, timer);
    }

    std::unique_ptr<Application> application_;
};

TEST_F(DecoderMenuTest, TheSystemMenuEndsWithTheDecoderAndAboutItems) {
    HMENU menu = GetSystemMenu(Main(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 4);
    const MenuItem decoderItem = ItemAt(menu, count - 2);
    EXPECT_FALSE(decoderItem.separator);
    EXPECT_EQ(decoderItem.text, L"&HEX -> decimal...\tCtrl+Shift+D")
        << "shown as \"HEX -> decimal...\" with its shortcut beside it, H its key";
    const MenuItem aboutItem = ItemAt(menu, count - 1);
    EXPECT_FALSE(aboutItem.separator);
    EXPECT_EQ(aboutItem.text, L"&About kova-pb-dp...") << "A its key";
    EXPECT_TRUE(ItemAt(menu, count - 3).separator);
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1))
        << "the system's own items stay";
    EXPECT_TRUE(DecoderWindows().empty()) << "the decoder waits to be asked for";
}

TEST_F(DecoderMenuTest, TheItemOpensTheDecoderWindowInFront) {
    ChooseDecoderItem();
    TForm2* decoder = App().Form2();
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(DecoderWindows(), std::vector<HWND>{decoder->Handle()});
    EXPECT_NE(IsWindowVisible(decoder->Handle()), FALSE);
    EXPECT_EQ(GetForegroundWindow(), decoder->Handle());
    EXPECT_EQ(GetFocus(), decoder->Control(decoder_layout::Edit1)) << "ready to type into";
    EXPECT_EQ(WindowTextOf(decoder->Handle()),
              L"KOVA-Profibus-DP - parameter value - HEX -> decimal");
    EXPECT_NE(IsWindow(Main()), FALSE);
}

TEST_F(DecoderMenuTest, ChoosingItAgainBringsTheSameWindowForward) {
    ChooseDecoderItem();
    TForm2* decoder = App().Form2();
    ASSERT_NE(decoder, nullptr);
    const HWND first = decoder->Handle();
    SendText(L"A0 86 01 00");
    Pump();
    Activate(Main());
    ChooseDecoderItem();
    ASSERT_EQ(App().Form2(), decoder);
    EXPECT_EQ(DecoderWindows(), std::vector<HWND>{first}) << "still one decoder window";
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(WindowTextOf(decoder->Control(decoder_layout::Edit1)), L"A0 86 01 00")
        << "the same window, with what it held";
    EXPECT_EQ(WindowTextOf(decoder->Control(decoder_layout::Edit2)), L"100000");
}

TEST_F(DecoderMenuTest, ChoosingItAgainRestoresAMinimisedDecoder) {
    ChooseDecoderItem();
    const HWND decoder = App().Form2()->Handle();
    ShowWindow(decoder, SW_MINIMIZE);
    Pump();
    ASSERT_NE(IsIconic(decoder), FALSE);
    Activate(Main());
    ChooseDecoderItem();
    EXPECT_EQ(IsIconic(decoder), FALSE);
    EXPECT_EQ(GetForegroundWindow(), decoder);
    EXPECT_EQ(DecoderWindows().size(), 1U);
}

TEST_F(DecoderMenuTest, ClosingTheDecoderLeavesTheConverterWindow) {
    ChooseDecoderItem();
    const HWND decoder = App().Form2()->Handle();
    SendText(L"FF FF FF FF");
    Pump();
    SendMessageW(decoder, WM_CLOSE, 0, 0);
    Pump();  // fails should the loop have been told to end
    EXPECT_EQ(IsWindow(decoder), FALSE);
    EXPECT_EQ(App().Form2(), nullptr);
    ASSERT_NE(IsWindow(Main()), FALSE);
    // The converter window converts as before.
    TForm1& form1 = App().Form1();
    Activate(Main());
    SetFocus(form1.Control(layout::Edit6));
    SendMessageW(form1.Control(layout::Edit6), EM_SETSEL, 0, -1);
    SendText(L"100000");
    Pump();
    EXPECT_EQ(WindowTextOf(form1.Control(layout::Edit8)), L"A0 86 01 00");
    // Asked for again, the decoder comes back new and empty.
    ChooseDecoderItem();
    ASSERT_NE(App().Form2(), nullptr);
    EXPECT_EQ(WindowTextOf(App().Form2()->Control(decoder_layout::Edit1)), L"");
    EXPECT_EQ(WindowTextOf(App().Form2()->Control(decoder_layout::Edit2)), L"");
}

TEST_F(DecoderMenuTest, OpeningAndUsingTheDecoderLeavesTheConverterWindowAsItWas) {
    const std::vector<std::wstring> before = Appearance(Main());
    ChooseDecoderItem();
    TForm2* decoder = App().Form2();
    ASSERT_NE(decoder, nullptr);
    SendText(L"86 A0 00 01");
    SendKey(VK_TAB, true);  // into the choice
    SendKey(VK_DOWN);       // Siemens order
    Pump();
    EXPECT_EQ(WindowTextOf(decoder->Control(decoder_layout::Edit2)), L"100000");
    EXPECT_EQ(Appearance(Main()), before);
    // Tab stays within the window it is pressed in.
    TForm1& form1 = App().Form1();
    Activate(Main());
    SetFocus(form1.Control(layout::Edit9));
    SendKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), form1.RadioItem(0)) << "the converter window's own next tab stop";
    Activate(decoder->Handle());
    SetFocus(decoder->Control(decoder_layout::Edit5));
    SendKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), decoder->RadioItem(1)) << "the decoder's choice, at its item";
    // The converter window converts as before with the decoder open.
    Activate(Main());
    SetFocus(form1.Control(layout::Edit1));
    SendMessageW(form1.Control(layout::Edit1), EM_SETSEL, 0, -1);
    SendText(L"100");
    Pump();
    EXPECT_EQ(WindowTextOf(form1.Control(layout::Edit5)), L"64 80 00 00");
    EXPECT_EQ(WindowTextOf(decoder->Control(decoder_layout::Edit2)), L"100000");
}

TEST_F(DecoderMenuTest, TheShortcutOpensTheDecoderWhereverTheFocusIsInTheConverter) {
    TForm1& form1 = App().Form1();
    SetFocus(form1.Control(layout::Edit1));
    SendMessageW(form1.Control(layout::Edit1), EM_SETSEL, 0, -1);
    SendText(L"100");
    Pump();
    const std::vector<std::wstring> before = Appearance(Main());
    const std::vector<HWND> focused{form1.Control(layout::Edit1), form1.Control(layout::Edit2),
                                    form1.Control(layout::Edit6), form1.Control(layout::Edit9),
                                    form1.RadioItem(0)};
    for (HWND control : focused) {
        Activate(Main());
        SetFocus(control);
        SendKey('D', true, true);
        Pump();
        TForm2* decoder = App().Form2();
        ASSERT_NE(decoder, nullptr) << "focus on control " << GetDlgCtrlID(control);
        EXPECT_EQ(GetForegroundWindow(), decoder->Handle());
        EXPECT_EQ(GetFocus(), decoder->Control(decoder_layout::Edit1)) << "ready to type into";
        SendMessageW(decoder->Handle(), WM_CLOSE, 0, 0);
        Pump();
    }
    // The keys typed, deleted and converted nothing.
    EXPECT_EQ(Appearance(Main()), before);
}

TEST_F(DecoderMenuTest, TheShortcutBringsTheOneDecoderForwardAndRestoresIt) {
    SendKey('D', true, true);
    Pump();
    TForm2* decoder = App().Form2();
    ASSERT_NE(decoder, nullptr);
    const HWND first = decoder->Handle();
    SendText(L"A0 86 01 00");
    Pump();
    Activate(Main());
    SendKey('D', true, true);
    Pump();
    EXPECT_EQ(DecoderWindows(), std::vector<HWND>{first}) << "still one decoder window";
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(WindowTextOf(decoder->Control(decoder_layout::Edit2)), L"100000");
    ShowWindow(first, SW_MINIMIZE);
    Pump();
    Activate(Main());
    SendKey('D', true, true);
    Pump();
    EXPECT_EQ(IsIconic(first), FALSE);
    EXPECT_EQ(GetForegroundWindow(), first);
}

// Ctrl+D alone, Ctrl+Shift with another letter, Alt+Shift+D: none of them is the shortcut.
TEST_F(DecoderMenuTest, OtherKeysOpenNothing) {
    SetFocus(App().Form1().Control(layout::Edit6));
    SendKey('D', false, true);
    SendKey('F', true, true);
    SendAltKey('D');
    Pump();
    EXPECT_EQ(App().Form2(), nullptr);
    EXPECT_TRUE(DecoderWindows().empty());
}

TEST_F(DecoderMenuTest, EscapeClosesTheDecoderWhereverTheFocusIsInIt) {
    ChooseDecoderItem();
    ASSERT_NE(App().Form2(), nullptr);
    SendText(L"A0 86 01 00");
    Pump();
    for (const int index :
         {decoder_layout::Edit1, decoder_layout::Edit2, decoder_layout::Edit5, -1}) {
        App().OpenDecoder();
        TForm2* decoder = App().Form2();
        ASSERT_NE(decoder, nullptr);
        const HWND window = decoder->Handle();
        Activate(window);
        SetFocus(index >= 0 ? decoder->Control(index) : decoder->RadioItem(0));
        SendKey(VK_ESCAPE);
        Pump();
        EXPECT_EQ(IsWindow(window), FALSE) << "focus on control " << index;
        EXPECT_EQ(App().Form2(), nullptr);
        ASSERT_NE(IsWindow(Main()), FALSE) << "the converter window stays";
        EXPECT_NE(IsWindowVisible(Main()), FALSE);
    }
}

// The converter window is the program's main window: Escape leaves it open, as it was.
TEST_F(DecoderMenuTest, EscapeLeavesTheConverterWindowOpen) {
    TForm1& form1 = App().Form1();
    const std::vector<std::wstring> before = Appearance(Main());
    for (HWND control : {form1.Control(layout::Edit1), form1.Control(layout::Edit5),
                         form1.Control(layout::Edit8), form1.RadioItem(0)}) {
        SetFocus(control);
        SendKey(VK_ESCAPE);
        Pump();
        ASSERT_NE(IsWindow(Main()), FALSE) << "focus on control " << GetDlgCtrlID(control);
        EXPECT_NE(IsWindowVisible(Main()), FALSE);
    }
    EXPECT_EQ(Appearance(Main()), before);
}

TEST_F(DecoderMenuTest, TheAboutItemShowsTheReleaseAndEscapeClosesIt) {
    const std::vector<std::wstring> before = Appearance(Main());
    const AboutBoxSeen seen = ChooseAboutItem();
    ASSERT_NE(seen.box, nullptr) << "no About box opened";
    EXPECT_EQ(seen.caption, L"About kova-pb-dp");
    EXPECT_TRUE(HasLine(seen.texts, L"kova-pb-dp " KOVA_PROJECT_VERSION_WIDE))
        << "names the release";
    EXPECT_TRUE(HasLine(seen.texts, L"Free software under the MIT licence."));
    EXPECT_TRUE(
        HasLine(seen.texts, L"Third-party notices: THIRD-PARTY-NOTICES.txt beside kova-pb-dp.exe"));
    EXPECT_FALSE(HasLine(seen.texts, L".invalid")) << "no placeholder address";
    EXPECT_TRUE(seen.ownerDisabled) << "a box of the converter window's own, over it";
    EXPECT_GE(seen.ticksAfterEscape, 0);
    EXPECT_LE(seen.ticksAfterEscape, TicksForEscape) << "Escape closed it";
    EXPECT_EQ(IsWindow(seen.box), FALSE);
    EXPECT_NE(IsWindowEnabled(Main()), FALSE);
    EXPECT_EQ(Appearance(Main()), before) << "the converter window stays as it was";
    EXPECT_TRUE(DecoderWindows().empty());
}

TEST(DecoderMenuEndTest, ClosingTheConverterWindowEndsTheProgramAndTakesTheDecoder) {
    HWND decoder = nullptr;
    {
        Application application(GetModuleHandleW(nullptr), TForm1::OnClose::EndMessageLoop,
                                AssumedWindows());
        application.Form1().Show(SW_SHOWNORMAL);
        application.OpenDecoder();
        ASSERT_NE(application.Form2(), nullptr);
        decoder = application.Form2()->Handle();
        EXPECT_TRUE(win32::DispatchPendingMessages());
        SendMessageW(application.Form1().Handle(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(win32::DispatchPendingMessages()) << "the message loop ends";
        EXPECT_NE(IsWindow(decoder), FALSE) << "until the program ends";
    }
    EXPECT_EQ(IsWindow(decoder), FALSE);
}
