// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kova {

// The order in which the four operand bytes were typed: device order lists bus bytes
// 7 8 9 10 (least significant byte first), Siemens order lists bytes 8 7 10 9 (each 16-bit word
// high byte first).
enum class ByteOrder { Device, Siemens };

// What reading a typed byte text gave: the 32-bit value, or why the text gives none.
struct ByteEntryReading {
    // None while the text is empty (or blank) and whenever it is wrong.
    std::optional<std::uint32_t> value;
    // Why a wrong text gives no value, in plain words; empty otherwise.
    std::string reason;

    friend bool operator==(const ByteEntryReading&, const ByteEntryReading&) = default;
};

// Reads four bus bytes typed as hexadecimal pairs ("A0 86 01 00") or as eight digits without
// blanks ("A0860100"), in either case, in the given order. Blanks before, between and after the
// pairs are ignored. Unlike the tolerant entry reading, nothing is guessed: too few or too many
// digits, any character that is no hex digit, or a blank inside a pair give no value, only the
// reason. The text is UTF-8; positions in reasons count its characters from 1. Accepts any
// bytes and any length.
[[nodiscard]] ByteEntryReading ReadByteEntry(std::string_view text, ByteOrder order);

}  // namespace kova
