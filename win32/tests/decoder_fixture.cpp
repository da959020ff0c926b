// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "decoder_fixture.h"

#include <ostream>

#include "message_loop.h"
#include "window_fixture.h"

// GoogleTest prints a view through this operator when a comparison of two views fails.
std::ostream& operator<<(std::ostream& out, const DecoderView& view) {
    return out << "{signed \"" << Printable(view.signedText) << "\", unsigned \""
               << Printable(view.unsignedText) << "\", hex \"" << Printable(view.hexText)
               << "\", other order \"" << Printable(view.otherOrderText) << "\", reason \""
               << Printable(view.reason) << "\"}";
}

// Simulated keys go to the foreground window, so a window that cannot be created or brought to the
// front fails the test here, before its body runs.
void DecoderTest::SetUp() {
    form_ = std::make_unique<TForm2>(GetModuleHandleW(nullptr), AssumedWindows());
    ASSERT_NE(form_->Handle(), nullptr);
    form_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->Handle());
    Pump();
    ASSERT_EQ(GetForegroundWindow(), form_->Handle());
}

// The window goes first, so that the pump clears what its destruction left queued before the next
// test starts.
void DecoderTest::TearDown() {
    form_.reset();
    Pump();
}

// The order follows DecoderView's fields, since the braces fill them by position.
DecoderView DecoderTest::View() const {
    return DecoderView{Text(decoder_layout::Edit2), Text(decoder_layout::Edit3),
                       Text(decoder_layout::Edit4), Text(decoder_layout::Edit5),
                       Text(decoder_layout::Label2)};
}

int DecoderTest::FocusedControl() const {
    HWND focus = GetFocus();
    for (std::size_t index = 0; index < decoder_layout::Controls.size(); ++index) {
        if (Control(static_cast<int>(index)) == focus) {
            return static_cast<int>(index);
        }
    }
    // Radio items are not among Controls, so they are searched separately; item 0 gives -1 and
    // item 1 gives -2, which no control index can equal.
    for (std::size_t item = 0; item < decoder_layout::RadioItems.size(); ++item) {
        if (form_->RadioItem(static_cast<int>(item)) == focus) {
            return -1 - static_cast<int>(item);
        }
    }
    // One past the last index: the focus is on none of the window's known controls.
    return static_cast<int>(decoder_layout::Controls.size());
}

void DecoderTest::Pump() {
    // WM_QUIT is not expected here: the decoder window never ends the loop.
    EXPECT_TRUE(win32::DispatchPendingMessages());
}

void DecoderTest::Focus(int index) const {
    SetFocus(Control(index));
    Pump();
}

void DecoderTest::Press(WORD key, bool shift) const {
    SendKey(key, shift);
    Pump();
}

void DecoderTest::Type(std::wstring_view text) const {
    SendText(text);
    Pump();
}

// Focus() alone would leave the entry's text unselected; the dialog manager selects it only when
// Tab enters, hence the start from the last box.
void DecoderTest::Retype(std::wstring_view text) const {
    Focus(decoder_layout::Edit5);
    Press(VK_TAB);  // to the choice
    Press(VK_TAB);  // round to the entry, its text selected
    ASSERT_EQ(FocusedControl(), decoder_layout::Edit1);
    if (text.empty()) {
        // Typing nothing would leave the selected old text in place.
        Press(VK_DELETE);
    } else {
        Type(text);
    }
}

void DecoderTest::Paste(std::wstring_view text) const {
    ASSERT_TRUE(SetClipboardText(form_->Handle(), text));
    Focus(decoder_layout::Edit1);
    SendMessageW(Control(decoder_layout::Edit1), EM_SETSEL, 0, -1);
    SendKey('V', false, true);
    Pump();
}

void DecoderTest::ChooseOrder(int item) const {
    Focus(decoder_layout::Edit1);
    Press(VK_TAB, true);
    const int selected = form_->ItemIndex();
    ASSERT_EQ(FocusedControl(), -1 - selected) << "Shift+Tab enters the choice at its item";
    if (item != selected) {
        // One arrow press moves by one item, so this reaches only a neighbour of the selected
        // item; the check below fails for one farther away.
        Press(item > selected ? VK_DOWN : VK_UP);
    }
    ASSERT_EQ(form_->ItemIndex(), item);
    Press(VK_TAB);
    ASSERT_EQ(FocusedControl(), decoder_layout::Edit1);
}
