// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/byte_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kova {
namespace {

constexpr std::string_view HexDigits = "0123456789ABCDEF";

// Builds a byte text from four 2-character pairs taken at fixed 0-based offsets. A text
// shorter than a byte text gives the characters it has: nothing is read past its end.
std::string Rearrange(std::string_view byteText, const std::array<std::size_t, 4>& offsets) {
    std::string result;
    result.reserve(ByteTextLength);
    for (std::size_t n = 0; n < offsets.size(); ++n) {
        if (n > 0) {
            result += ' ';
        }
        const std::size_t offset = offsets[n];
        if (offset < byteText.size()) {
            result += byteText.substr(offset, 2);
        }
    }
    return result;
}

}  // namespace

std::string FormatByteText(std::uint32_t value) {
    std::string text(ByteTextLength, ' ');
    for (std::size_t byte = 0; byte < 4; ++byte) {
        const unsigned shift = 24U - 8U * static_cast<unsigned>(byte);
        const std::uint32_t bits = value >> shift;
        text[3 * byte] = HexDigits[(bits >> 4U) & 0xFU];
        text[3 * byte + 1] = HexDigits[bits & 0xFU];
    }
    return text;
}

std::string DeviceOrder(std::string_view byteText) { return Rearrange(byteText, {9, 6, 3, 0}); }

std::string SiemensOrder(std::string_view byteText) { return Rearrange(byteText, {6, 9, 0, 3}); }

}  // namespace kova
