// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/tform2_behaviour.h"

#include <string>

#include "kova/decoding.h"
#include "kova/window/tform2_controls.h"

namespace kova::window {

namespace {

// The items of the choice in the order of their captions: device order first.
constexpr int DeviceItem = 0;
constexpr int SiemensItem = 1;
static_assert(tform2::ItemCaptions.size() == 2, "the choice offers the two byte orders");

}  // namespace

TForm2Behaviour::TForm2Behaviour()
    : FormBehaviour(tform2::Form, tform2::Entries, tform2::StoredItemIndex) {}

ByteOrder TForm2Behaviour::OrderOfItem(int itemIndex) {
    return itemIndex == SiemensItem ? ByteOrder::Siemens : ByteOrder::Device;
}

Changes TForm2Behaviour::Edit1Change(std::string_view edit1, int itemIndex) {
    const ByteOrder order = OrderOfItem(itemIndex);
    DecodingResult result = DecodeOperand(edit1, order);
    const int other = OtherOrder(order) == ByteOrder::Siemens ? SiemensItem : DeviceItem;
    Changes changes;
    changes.reserve(6);
    changes.push_back(ControlChange::ShowText(tform2::Edit2, std::move(result.signedText)));
    changes.push_back(ControlChange::ShowText(tform2::Edit3, std::move(result.unsignedText)));
    changes.push_back(ControlChange::ShowText(tform2::Edit4, std::move(result.hexText)));
    changes.push_back(ControlChange::ShowText(tform2::Edit5, std::move(result.otherOrderText)));
    changes.push_back(ControlChange::ShowText(
        tform2::Label7, std::string(tform2::ItemCaptions.at(static_cast<std::size_t>(other)))));
    // Last, once the boxes hold what it speaks of: screen readers announce the line.
    changes.push_back(ControlChange::ShowText(tform2::Label2, std::move(result.reason)));
    return changes;
}

Changes TForm2Behaviour::EntryChange(std::size_t /*entry*/, const Inputs& now) const {
    return Edit1Change(Text(now, tform2::Edit1), now.itemIndex);
}

Changes TForm2Behaviour::ChoiceChange(const Inputs& now) const {
    return Edit1Change(Text(now, tform2::Edit1), now.itemIndex);
}

}  // namespace kova::window
