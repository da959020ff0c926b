// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform2.h"

#include <array>

#include "entry_text.h"
#include "kova/decoding.h"

namespace {

// The reason line: screen readers announce a new reason as it appears.
constexpr std::array<int, 1> LiveRegions{decoder_layout::Label2};

// The radio items in the order of kova::ByteOrder: device order first.
constexpr int DeviceItem = 0;
constexpr int SiemensItem = 1;

}  // namespace

TForm2::TForm2(HINSTANCE instance, win32::DpiFunctions::Assume assume)
    : window_(decoder_layout::Form, instance, *this,
              win32::FormWindow::Options{.onClose = win32::FormWindow::OnClose::KeepMessageLoop,
                                         .placement = win32::FormWindow::Placement::WithinWorkArea,
                                         .assume = assume,
                                         .hiddenAtStart = {},
                                         .liveRegions = LiveRegions,
                                         .onEscape = win32::FormWindow::OnEscape::Close}) {}

kova::ByteOrder TForm2::Order() const {
    return ItemIndex() == SiemensItem ? kova::ByteOrder::Siemens : kova::ByteOrder::Device;
}

void TForm2::Edit1Change() {
    const kova::ByteOrder order = Order();
    const kova::DecodingResult result =
        kova::DecodeOperand(win32::Utf8Text(window_.Text(decoder_layout::Edit1)), order);
    ShowResult(decoder_layout::Edit2, result.signedText);
    ShowResult(decoder_layout::Edit3, result.unsignedText);
    ShowResult(decoder_layout::Edit4, result.hexText);
    ShowResult(decoder_layout::Edit5, result.otherOrderText);
    // The caption of the order not chosen names the other order's bytes.
    const int other =
        kova::OtherOrder(order) == kova::ByteOrder::Siemens ? SiemensItem : DeviceItem;
    window_.SetLabelText(decoder_layout::Label7,
                         decoder_layout::RadioItems.at(static_cast<std::size_t>(other)).text);
    window_.SetLabelText(decoder_layout::Label2, win32::DisplayText(result.reason));
}

void TForm2::ShowResult(int box, const std::string& text) const {
    // A box whose text stays is left alone: nothing repaints that did not change.
    const std::wstring shown = win32::DisplayText(text);
    if (window_.Text(box) != shown) {
        window_.SetBoxText(box, shown);
    }
}
