// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/tform1_behaviour.h"

#include "kova/window/tform1_controls.h"
#include "single_byte_text.h"

namespace kova::window {

// Runs the converter window's two conversions and lists what its controls must show. EntryChange
// and ChoiceChange pick the handler; it reduces the UTF-8 entry to single bytes, converts it and
// passes both result texts to Shown, which makes three changes of them. The handlers are static
// and keep nothing between calls.
TForm1Behaviour::TForm1Behaviour()
    : FormBehaviour(tform1::Form, tform1::Entries, tform1::StoredItemIndex) {}

namespace {

// The warning, then the upper box, then the lower one.
Changes Shown(bool tooBig, std::string_view upper, std::string upperText, std::string_view lower,
              std::string lowerText) {
    Changes changes;
    changes.reserve(3);
    changes.push_back(ControlChange::Show(tform1::Label1, tooBig));
    changes.push_back(ControlChange::ShowText(upper, std::move(upperText)));
    changes.push_back(ControlChange::ShowText(lower, std::move(lowerText)));
    return changes;
}

}  // namespace

Changes TForm1Behaviour::Edit1Change(std::string_view edit1, ParameterMode itemIndex) {
    // The conversion gets one byte per character: "1é" is three bytes in UTF-8 but arrives here as
    // two, 0x31 and 0xE9.
    ConversionResult result = ConvertOpcode(SingleByteText(edit1), itemIndex);
    return Shown(result.tooBig, tform1::Edit2, std::move(result.siemensText), tform1::Edit5,
                 std::move(result.deviceText));
}

Changes TForm1Behaviour::Edit6Change(std::string_view edit6) {
    ConversionResult result = ConvertOperand(SingleByteText(edit6));
    // The reverse of Edit1Change: here device order goes into the first box and Siemens order into
    // the second. Both are plain strings, so the compiler would not notice a swap.
    return Shown(result.tooBig, tform1::Edit8, std::move(result.deviceText), tform1::Edit9,
                 std::move(result.siemensText));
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
    // The opcode depends on the mode, so the unchanged Edit1 text is converted again. This also
    // sets the warning from Edit1, even if Edit6 set it last.
    return Edit1Change(Text(now, tform1::Edit1), now.itemIndex);
}

}  // namespace kova::window
