// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "kova/conversion.h"
#include "kova/window/form_behaviour.h"

namespace kova::window {

// The converter window: a change of the parameter number Edit1, or a new Write/Read choice,
// runs Edit1Change; a change of the parameter value Edit6 runs Edit6Change. Each handler shows
// the "to big" warning Label1 exactly when its own entry was too big, so the handler that ran
// last decides, and replaces the whole text of its column's two boxes; it touches nothing else.
class TForm1Behaviour final : public FormBehaviour {
public:
    TForm1Behaviour();

    // The opcode of the parameter number `edit1` (as typed, UTF-8) in the mode `itemIndex`:
    // Siemens order into Edit2, device order into Edit5.
    [[nodiscard]] static Changes Edit1Change(std::string_view edit1, ParameterMode itemIndex);
    // The operand of the parameter value `edit6`: device order into Edit8, Siemens order into
    // Edit9.
    [[nodiscard]] static Changes Edit6Change(std::string_view edit6);

private:
    [[nodiscard]] Changes EntryChange(std::size_t entry, const Inputs& now) const override;
    [[nodiscard]] Changes ChoiceChange(const Inputs& now) const override;
};

}  // namespace kova::window
