// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "dpi_functions.h"
#include "form_window.h"
#include "kova/byte_entry_reading.h"
#include "kova/window/tform2_behaviour.h"
#include "tform2_layout.h"

// The decoder window ("HEX -> decimal"): four bus bytes typed in device or Siemens order, and
// the parameter value they hold as a signed and an unsigned decimal, as hexadecimal and as the
// same bytes in the other order, or the reason the bytes give none: the decoder window's portable
// behaviour (TForm2Behaviour) decides what each control shows. Built from its stored layout like
// the converter window, beside which it opens; Escape closes it, as its close button does, and
// closing it leaves the message loop running.
class TForm2 final {
public:
    explicit TForm2(HINSTANCE instance,
                    win32::DpiFunctions::Assume assume = win32::DpiFunctions::Assume::ThisWindows);
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;
    TForm2(TForm2&&) = delete;
    TForm2& operator=(TForm2&&) = delete;
    ~TForm2() = default;

    void Show(int showCommand) { window_.Show(showCommand); }
    // Shows the window in front and active, restored if it was minimised.
    void BringForward() const { window_.BringForward(); }

    // Null once the user closed the window.
    [[nodiscard]] HWND Handle() const { return window_.Handle(); }
    // A control by its index in decoder_layout::Controls (decoder_layout::Edit1...).
    [[nodiscard]] HWND Control(int index) const { return window_.Control(index); }
    // A radio item by its index in decoder_layout::RadioItems.
    [[nodiscard]] HWND RadioItem(int index) const { return window_.RadioItem(index); }
    [[nodiscard]] UINT Dpi() const { return window_.Dpi(); }
    [[nodiscard]] win32::DpiSource DpiSource() const { return window_.Source(); }

    // The order the bytes are typed in: 0 device order, 1 Siemens order.
    [[nodiscard]] int ItemIndex() const { return window_.ItemIndex(); }
    [[nodiscard]] kova::ByteOrder Order() const {
        return kova::window::TForm2Behaviour::OrderOfItem(ItemIndex());
    }

private:
    // Before the window, which uses it until it is destroyed.
    kova::window::TForm2Behaviour behaviour_;
    win32::FormWindow window_;
};
