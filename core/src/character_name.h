// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kova {

// Names the UTF-8 character that starts at byte `at` of `text` so that a reader can tell which
// one it is: a visible ASCII character in quotation marks ("G"), any other character by its code
// point (U+00A0 for a no-break space), and a byte that starts no valid UTF-8 sequence by its
// value (0xFF). The name is plain ASCII.
[[nodiscard]] std::string CharacterName(std::string_view text, std::size_t at);

}  // namespace kova
