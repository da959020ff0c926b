// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/conversion.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace kova {
namespace {

bool IsTooBig(int stopPos) {
    return std::find(TooBigPositions.begin(), TooBigPositions.end(), stopPos) !=
           TooBigPositions.end();
}

std::uint32_t ModeBits(ParameterMode mode) {
    switch (mode) {
    case WriteMode:
        return OpcodeWriteBits;
    case ReadMode:
        return OpcodeReadBits;
    default:
        return 0;
    }
}

ConversionResult Convert(std::uint32_t value, bool tooBig) {
    const std::string byteText = FormatByteText(value);
    return {DeviceOrder(byteText), SiemensOrder(byteText), tooBig};
}

}  // namespace

ConversionResult ConvertOpcode(std::string_view text, ParameterMode mode) {
    const EntryReading reading = ReadEntry(text);
    // Unsigned arithmetic wraps modulo 2^32: a negative P or one past 16 bits carries into the
    // upper half of the sum.
    const auto sum = static_cast<std::uint32_t>(reading.value) + ModeBits(mode);
    return Convert(sum, IsTooBig(reading.stopPos));
}

ConversionResult ConvertOperand(std::string_view text) {
    const EntryReading reading = ReadEntry(text);
    return Convert(static_cast<std::uint32_t>(reading.value), IsTooBig(reading.stopPos));
}

}  // namespace kova
