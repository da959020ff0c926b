// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/tform1_behaviour.h"

#include "kova/window/tform1_controls.h"
#include "single_byte_text.h"

namespace kova::window {

TForm1Behaviour::TForm1Behaviour()
    : FormBehaviour(tform1::Form, tform1::Entries, tform1::StoredItemIndex) {}

Changes TForm1Behaviour::Edit1Change(std::string_view edit1, ParameterMode itemIndex) {
    ConversionResult result = ConvertOpcode(SingleByteText(edit1), itemIndex);
    return {ControlChange::Show(tform1::Label1, result.tooBig),
            ControlChange::ShowText(tform1::Edit2, std::move(result.siemensText)),
            ControlChange::ShowText(tform1::Edit5, std::move(result.deviceText))};
}

Changes TForm1Behaviour::Edit6Change(std::string_view edit6) {
    ConversionResult result = ConvertOperand(SingleByteText(edit6));
    return {ControlChange::Show(tform1::Label1, result.tooBig),
            ControlChange::ShowText(tform1::Edit8, std::move(result.deviceText)),
            ControlChange::ShowText(tform1::Edit9, std::move(result.siemensText))};
}

Changes TForm1Behaviour::EntryChange(std::size_t entry, const Inputs& now) const {
    const std::string_view name = Entries()[entry].name;
    if (name == tform1::Edit1) {
        return Edit1Change(Text(now, tform1::Edit1), now.itemIndex);
    }
    if (name == tform1::Edit6) {
        return Edit6Change(Text(now, tform1::Edit6));
    }
    return {};
}

Changes TForm1Behaviour::ChoiceChange(const Inputs& now) const {
    return Edit1Change(Text(now, tform1::Edit1), now.itemIndex);
}

}  // namespace kova::window
