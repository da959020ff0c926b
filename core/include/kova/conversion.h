// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kova/byte_text.h"
#include "kova/entry_reading.h"

namespace kova {

// The item index of the Write/Read choice: 0 is Write, 1 is Read; any other index (-1 when
// nothing is selected) adds no opcode bits.
using ParameterMode = int;

inline constexpr ParameterMode WriteMode = 0;
inline constexpr ParameterMode ReadMode = 1;

inline constexpr std::uint32_t OpcodeWriteBits = 0x8000;
inline constexpr std::uint32_t OpcodeReadBits = 0xB000;

// Stop positions of an entry reading that raise the "to big" warning: the eleven-character
// entry overflowed near its end.
inline constexpr std::array<int, 3> TooBigPositions{10, 11, 12};

struct ConversionResult {
    std::string deviceText;
    std::string siemensText;
    bool tooBig;

    friend bool operator==(const ConversionResult&, const ConversionResult&) = default;
};

// The opcode for bus bytes 5 and 6: the parameter number P plus the mode's bits, wrapping
// modulo 2^32. The texts carry all four bytes of the sum.
[[nodiscard]] ConversionResult ConvertOpcode(std::string_view text, ParameterMode mode);

// The operand for bus bytes 7 to 10: the parameter value's 32-bit pattern.
[[nodiscard]] ConversionResult ConvertOperand(std::string_view text);

}  // namespace kova
