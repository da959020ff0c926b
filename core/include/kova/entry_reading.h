// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace kova {

// What reading an entry text gave: the number assembled so far and where reading stopped.
struct EntryReading {
    std::int32_t value;
    // 0 when the whole text was read as a number; otherwise the 1-based position of the
    // character that stopped reading, or one or two places past the end of the text when the
    // text ended too early (after blanks or a sign: length + 1; after a hex prefix:
    // length + 2) or a decimal number overflowed at its end (length + 1).
    int stopPos;

    friend bool operator==(const EntryReading&, const EntryReading&) = default;
};

// Reads a parameter entry: optional leading blanks, then either a decimal number with an
// optional sign, or a hexadecimal number after "$", "x", "X", "0x" or "0X". Never fails: it
// returns the partial number when reading stops early. Accepts any bytes and any length.
[[nodiscard]] EntryReading ReadEntry(std::string_view text) noexcept;

}  // namespace kova
