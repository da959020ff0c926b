// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/decoding.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "kova/byte_text.h"

namespace kova {
namespace {

// "$" and the byte text's eight digits without its blanks.
std::string HexText(std::string_view byteText) {
    std::string text = "$";
    for (const char c : byteText) {
        if (c != ' ') {
            text += c;
        }
    }
    return text;
}

}  // namespace

// Reads the bytes into one value and derives the four texts from it, so they cannot disagree.
DecodingResult DecodeOperand(std::string_view text, ByteOrder order) {
    const ByteEntryReading reading = ReadByteEntry(text, order);
    // A blank text also has no value, but its reason is empty, so the result is empty throughout.
    if (!reading.value) {
        DecodingResult wrong;
        wrong.reason = reading.reason;
        return wrong;
    }
    const std::uint32_t value = *reading.value;
    const std::string byteText = FormatByteText(value);
    // Device bytes "A0 86 01 00" give 100000, "$000186A0" and "86 A0 00 01". With the top bit set
    // the decimals differ: FF FF FF FF is -1 and 4294967295.
    return {
        .signedText = std::to_string(static_cast<std::int32_t>(value)),
        .unsignedText = std::to_string(value),
        .hexText = HexText(byteText),
        .otherOrderText =
            OtherOrder(order) == ByteOrder::Device ? DeviceOrder(byteText) : SiemensOrder(byteText),
        .reason = {},
    };
}

}  // namespace kova
