// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window as the converter window's system menu opens it: the item at the end of the
// menu, chosen with the keyboard (Alt+Space, then its access key H) or by its shortcut
// Ctrl+Shift+D from anywhere in the converter window; one decoder window only, brought forward
// (and restored) when chosen again; Escape or closing it leaves the converter window, which
// Escape leaves open; closing the converter window ends the program and takes the decoder window
// with it; and the converter window stays as it was, its keys its own.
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

    // Alt+Space opens the active window's system menu; H chooses "HEX -> decimal...". Should
    // the menu stay open (no item by that key), a timer closes it, so the test fails instead of
    // waiting for ever.
    static void ChooseDecoderItem() {
        const UINT_PTR timer = SetTimer(nullptr, 0, MenuSafetyMilliseconds, CloseMenu);
        SendAltKey(VK_SPACE);
        SendKey('H');
        Pump();
        KillTimer(nullptr, timer);
    }

    void Activate(HWND window) const {
        SetForegroundWindow(window);
        Pump();
        ASSERT_EQ(GetForegroundWindow(), window);
    }

private:
    std::unique_ptr<Application> application_;
};

TEST_F(DecoderMenuTest, TheSystemMenuEndsWithTheDecoderItem) {
    HMENU menu = GetSystemMenu(Main(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    const MenuItem last = ItemAt(menu, count - 1);
    EXPECT_FALSE(last.separator);
    EXPECT_EQ(last.text, L"&HEX -> decimal...\tCtrl+Shift+D")
        << "shown as \"HEX -> decimal...\" with its shortcut beside it, H its key";
    EXPECT_TRUE(ItemAt(menu, count - 2).separator);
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
