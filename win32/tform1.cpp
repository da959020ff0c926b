// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform1.h"

#include <array>

#include "entry_text.h"
#include "kova/conversion.h"

namespace {

// The warning shows only when a conversion says so.
constexpr std::array<int, 1> HiddenAtStart{layout::Label1};

}  // namespace

TForm1::TForm1(HINSTANCE instance, OnClose onClose, win32::DpiFunctions::Assume assume)
    : window_(layout::Form, instance, *this,
              win32::FormWindow::Options{.onClose = onClose,
                                         .placement = win32::FormWindow::Placement::Stored,
                                         .assume = assume,
                                         .hiddenAtStart = HiddenAtStart,
                                         .liveRegions = {}}) {}

void TForm1::Edit1Change() {
    const kova::ConversionResult result =
        kova::ConvertOpcode(win32::EntryText(window_.Text(layout::Edit1)), ItemIndex());
    window_.ShowControl(layout::Label1, result.tooBig);
    ShowResult(layout::Edit2, result.siemensText);
    ShowResult(layout::Edit5, result.deviceText);
}

void TForm1::Edit6Change() {
    const kova::ConversionResult result =
        kova::ConvertOperand(win32::EntryText(window_.Text(layout::Edit6)));
    window_.ShowControl(layout::Label1, result.tooBig);
    ShowResult(layout::Edit8, result.deviceText);
    ShowResult(layout::Edit9, result.siemensText);
}

void TForm1::ShowResult(int box, const std::string& text) const {
    // The narrow opcode boxes hold more than they show; the opcode bytes are the first pair, so
    // the box shows the start of its text.
    window_.SetBoxText(box, win32::DisplayText(text));
}

void TForm1::EntryChanged(int index) {
    if (index == layout::Edit1) {
        Edit1Change();
    } else if (index == layout::Edit6) {
        Edit6Change();
    }
}
