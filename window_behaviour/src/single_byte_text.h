// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kova::window {

// The converter's entries are read as single-byte text, which every edition hands over as
// UTF-8. A character up to U+00FF is its own byte; any other character, and any byte that is no
// part of a valid UTF-8 sequence, becomes '?', which no entry accepts, so it stops the reading
// like any other bad character, at its own position.
[[nodiscard]] std::string SingleByteText(std::string_view utf8);

}  // namespace kova::window
