// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "character_name.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kova {
namespace {

// The lead byte's payload bits and the range the second byte must lie in, which rules out
// overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    std::size_t length;
    std::uint32_t bits;
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

std::optional<Utf8Lead> LeadOf(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) {
        return Utf8Lead{2, byte & 0x1FU, 0x80, 0xBF};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return Utf8Lead{3, byte & 0x0FU, static_cast<std::uint8_t>(byte == 0xE0 ? 0xA0 : 0x80),
                        static_cast<std::uint8_t>(byte == 0xED ? 0x9F : 0xBF)};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        return Utf8Lead{4, byte & 0x07U, static_cast<std::uint8_t>(byte == 0xF0 ? 0x90 : 0x80),
                        static_cast<std::uint8_t>(byte == 0xF4 ? 0x8F : 0xBF)};
    }
    return std::nullopt;
}

// The code point of the sequence at `at`, or none when the bytes there are no valid UTF-8.
std::optional<std::uint32_t> CodePointAt(std::string_view text, std::size_t at) {
    const auto first = static_cast<std::uint8_t>(text[at]);
    if (first < 0x80) {
        return first;
    }
    const std::optional<Utf8Lead> lead = LeadOf(first);
    if (!lead || text.size() - at < lead->length) {
        return std::nullopt;
    }
    std::uint32_t codePoint = lead->bits;
    for (std::size_t n = 1; n < lead->length; ++n) {
        const auto byte = static_cast<std::uint8_t>(text[at + n]);
        const bool inRange = n == 1 ? byte >= lead->secondLow && byte <= lead->secondHigh
                                    : byte >= 0x80 && byte <= 0xBF;
        if (!inRange) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6U) | (byte & 0x3FU);
    }
    return codePoint;
}

// `prefix`, then `value` in upper-case hexadecimal with at least `minDigits` digits. Written
// out here rather than with the printf family, which would bring its whole formatter (floating
// point included) into the web page's compiled core.
std::string HexName(std::string_view prefix, std::uint32_t value, std::size_t minDigits) {
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), Digits[value & 0xFU]);
        value >>= 4U;
    } while (value != 0 || digits.size() < minDigits);
    return std::string(prefix) + digits;
}

}  // namespace

std::string CharacterName(std::string_view text, std::size_t at) {
    const std::optional<std::uint32_t> codePoint = CodePointAt(text, at);
    if (!codePoint) {
        return HexName("0x", static_cast<std::uint8_t>(text[at]), 2);
    }
    if (*codePoint > 0x20 && *codePoint < 0x7F) {
        return std::string{'"', static_cast<char>(*codePoint), '"'};
    }
    return HexName("U+", *codePoint, 4);
}

}  // namespace kova
