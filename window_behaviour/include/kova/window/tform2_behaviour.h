// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "kova/byte_entry_reading.h"
#include "kova/window/form_behaviour.h"

namespace kova::window {

// The decoder window ("HEX -> decimal"): every change of the bytes entry Edit1 and every new
// byte-order choice runs Edit1Change, which decodes the entry in the chosen order.
class TForm2Behaviour final : public FormBehaviour {
public:
    TForm2Behaviour();

    // The order of the choice's item `itemIndex`: the second item is Siemens order, every other
    // index device order, the choice's first item.
    [[nodiscard]] static ByteOrder OrderOfItem(int itemIndex);

    // The bytes `edit1` (as typed, UTF-8) decoded in the order of the item `itemIndex`: the
    // value's signed, unsigned and hexadecimal texts into Edit2, Edit3 and Edit4, the bytes in
    // the other order into Edit5 and that order's item caption into Label7, which names the
    // bytes there; last the reason the bytes give no value into the reason line Label2 (empty
    // when they give one).
    [[nodiscard]] static Changes Edit1Change(std::string_view edit1, int itemIndex);

private:
    [[nodiscard]] Changes EntryChange(std::size_t entry, const Inputs& now) const override;
    [[nodiscard]] Changes ChoiceChange(const Inputs& now) const override;
};

}  // namespace kova::window
