// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "kova/window/control_change.h"

namespace kova::window {

// How a change reads in a failing test's message.
inline void PrintTo(const ControlChange& change, std::ostream* out) {
    *out << change.control;
    if (change.aspect == ControlChange::Aspect::Text) {
        *out << " text \"" << change.text << '"';
    } else {
        *out << (change.visible ? " shown" : " hidden");
    }
}

// Whether an event's changes include `change`, among others.
inline testing::AssertionResult Includes(const Changes& changes, const ControlChange& change) {
    if (std::find(changes.begin(), changes.end(), change) != changes.end()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << testing::PrintToString(changes) << " lacks " << testing::PrintToString(change);
}

}  // namespace kova::window
