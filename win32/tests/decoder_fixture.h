// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "tform2.h"
#include "user_input.h"

// Radio items are reported as -1 - item by DecoderTest::FocusedControl().
inline constexpr int DeviceItem = -1;
inline constexpr int SiemensItem = -2;

// What the decoder window shows: the four boxes and the reason line.
struct DecoderView {
    std::wstring signedText;
    std::wstring unsignedText;
    std::wstring hexText;
    std::wstring otherOrderText;
    std::wstring reason;

    friend bool operator==(const DecoderView&, const DecoderView&) = default;
};
std::ostream& operator<<(std::ostream& out, const DecoderView& view);

// A fresh decoder window for each test, shown and in the foreground, driven as a user drives it:
// keys and text go through the thread's input queue and the dialog manager.
class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] TForm2& Form() const { return *form_; }
    [[nodiscard]] HWND Control(int index) const { return form_->Control(index); }
    [[nodiscard]] std::wstring Text(int index) const { return WindowTextOf(Control(index)); }
    [[nodiscard]] DecoderView View() const;
    // The focused control's index in decoder_layout::Controls, or -1 - radio item.
    [[nodiscard]] int FocusedControl() const;

    // Handles everything queued for the thread, through the dialog manager.
    static void Pump();
    void Focus(int index) const;
    void Press(WORD key, bool shift = false) const;
    void Type(std::wstring_view text) const;
    // Replaces the entry's text as a user does: Tab into it from the last box (which selects
    // its whole text), then type, or delete.
    void Retype(std::wstring_view text) const;
    // Puts `text` on the clipboard, selects the entry's whole text and pastes over it (Ctrl+V).
    void Paste(std::wstring_view text) const;
    // Chooses the byte order with the keyboard: Shift+Tab from the entry into the choice (at
    // its selected item), the arrow key, then Tab back into the entry.
    void ChooseOrder(int item) const;

private:
    std::unique_ptr<TForm2> form_;
};

// The same, for what the keys, the clipboard and the choice do: none of it depends on the dpi or
// on where the dpi comes from, so scripts/win32-tests.sh runs these tests once per build (at
// 96 dpi with this Windows's dpi functions) rather than in each of its dpi runs.
class DecoderInputTest : public DecoderTest {};
