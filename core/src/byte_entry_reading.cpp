// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/byte_entry_reading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "character_name.h"
#include "hex_digit.h"

namespace kova {
namespace {

constexpr std::size_t DigitsNeeded = 8;  // four bytes, two hex digits each

ByteEntryReading Wrong(std::string reason) { return {std::nullopt, std::move(reason)}; }

// Every character before the one reported is a blank or a digit, one byte each in UTF-8, so a
// byte's index is its character's position less one.
std::string Position(std::size_t index) { return "position " + std::to_string(index + 1); }

// The value of four bytes typed in `order`: device order lists bytes 7 8 9 10, least
// significant first; Siemens order lists bytes 8 7 10 9.
std::uint32_t ValueOf(const std::array<std::uint32_t, 4>& typed, ByteOrder order) {
    const auto byte = [&typed, order](std::size_t busByte) {  // bus byte 7 is index 0
        static constexpr std::array<std::size_t, 4> SiemensPlace{1, 0, 3, 2};
        return typed[order == ByteOrder::Device ? busByte : SiemensPlace[busByte]];
    };
    return byte(0) | (byte(1) << 8U) | (byte(2) << 16U) | (byte(3) << 24U);
}

}  // namespace

ByteEntryReading ReadByteEntry(std::string_view text, ByteOrder order) {
    std::array<std::uint32_t, DigitsNeeded> digits{};
    std::size_t count = 0;
    // A blank after an odd number of digits splits a pair if another digit follows it.
    std::optional<std::size_t> blankInPair;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            if (count % 2 == 1 && !blankInPair) {
                blankInPair = i;
            }
            continue;
        }
        const int digit = HexDigit(text[i]);
        if (digit < 0) {
            return Wrong(CharacterName(text, i) + " at " + Position(i) + " is not a hex digit");
        }
        if (blankInPair) {
            return Wrong("blank at " + Position(*blankInPair) + " splits a pair of hex digits");
        }
        if (count < DigitsNeeded) {
            digits[count] = static_cast<std::uint32_t>(digit);
        }
        ++count;
    }
    if (count == 0) {
        return {};
    }
    if (count != DigitsNeeded) {
        return Wrong(std::to_string(DigitsNeeded) + " hex digits needed, " + std::to_string(count) +
                     " found");
    }
    std::array<std::uint32_t, 4> typed{};
    for (std::size_t n = 0; n < typed.size(); ++n) {
        typed[n] = digits[2 * n] * 16 + digits[2 * n + 1];
    }
    return {ValueOf(typed, order), {}};
}

}  // namespace kova
