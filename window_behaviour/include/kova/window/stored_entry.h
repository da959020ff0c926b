// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace kova::window {

// An entry of a window (an edit a person types into) and the text the stored layout gives it.
struct StoredEntry {
    std::string_view name;
    std::string_view text;
};

}  // namespace kova::window
