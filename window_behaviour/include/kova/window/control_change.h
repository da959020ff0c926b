// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kova::window {

// What one control of a window must show after an event: its new text, or whether it shows at
// all. Each edition applies it to its own control of that name; how (a box showing the start of
// its text, a label sized to its caption, a screen reader told of an announced line) is the
// edition's.
struct ControlChange {
    enum class Aspect : std::uint8_t { Text, Visible };

    // The control's name in the stored layout ("Edit2").
    std::string_view control;
    Aspect aspect = Aspect::Text;
    // For Aspect::Text: the whole new text, in UTF-8.
    std::string text;
    // For Aspect::Visible.
    bool visible = false;

    [[nodiscard]] static ControlChange ShowText(std::string_view control, std::string text) {
        return ControlChange{control, Aspect::Text, std::move(text), false};
    }
    [[nodiscard]] static ControlChange Show(std::string_view control, bool visible) {
        return ControlChange{control, Aspect::Visible, {}, visible};
    }

    friend bool operator==(const ControlChange&, const ControlChange&) = default;
};

// Everything an event changes, in the order the handler writes it. Empty when the event changes
// nothing (an entry whose text stayed as it was).
using Changes = std::vector<ControlChange>;

}  // namespace kova::window
