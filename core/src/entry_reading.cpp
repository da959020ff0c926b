// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/entry_reading.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hex_digit.h"

namespace kova {
namespace {

constexpr std::uint32_t DecimalLimit = 214748364;  // a larger acc would pass 2^31 + 1 after x10
constexpr std::uint32_t HexLimit = 0x0FFFFFFF;     // a larger acc has eight significant digits
constexpr std::uint32_t MaxPositive = 2147483647;
constexpr std::uint32_t MaxNegativeMagnitude = 2147483648;

// 1-based position of index i, or of a place past the end. Texts longer than INT_MAX are
// reported at INT_MAX instead of overflowing.
int PositionOf(std::size_t index) noexcept {
    return index < static_cast<std::size_t>(INT_MAX) ? static_cast<int>(index + 1) : INT_MAX;
}

std::int32_t BitPattern(std::uint32_t acc) noexcept { return static_cast<std::int32_t>(acc); }

EntryReading ReadDecimal(std::string_view text, std::size_t start, bool negative) noexcept {
    std::uint32_t acc = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9' || acc > DecimalLimit) {
            return {BitPattern(acc), PositionOf(i)};  // the sign is dropped on a stop
        }
        acc = acc * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (negative) {
        const std::uint32_t negated = 0U - acc;
        return {BitPattern(negated), acc <= MaxNegativeMagnitude ? 0 : PositionOf(text.size())};
    }
    return {BitPattern(acc), acc <= MaxPositive ? 0 : PositionOf(text.size())};
}

EntryReading ReadHex(std::string_view text, std::size_t start) noexcept {
    std::uint32_t acc = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || acc > HexLimit) {
            return {BitPattern(acc), PositionOf(i)};
        }
        acc = acc * 16 + static_cast<std::uint32_t>(digit);
    }
    return {BitPattern(acc), 0};
}

}  // namespace

EntryReading ReadEntry(std::string_view text) noexcept {
    if (text.empty()) {
        return {0, 1};
    }
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    const std::size_t length = text.size();
    if (i == length) {
        return {0, PositionOf(length)};  // only blanks: decimal reading found nothing
    }

    std::size_t digitsStart = i;
    bool negative = false;
    bool hex = false;
    switch (text[i]) {
    case '-':
        negative = true;
        digitsStart = i + 1;
        break;
    case '+':
        digitsStart = i + 1;
        break;
    case '$':
    case 'x':
    case 'X':
        hex = true;
        digitsStart = i + 1;
        break;
    case '0':
        if (i + 1 == length) {
            return {0, 0};
        }
        if (text[i + 1] == 'x' || text[i + 1] == 'X') {
            hex = true;
            digitsStart = i + 2;
        } else {
            digitsStart = i + 1;  // the leading zero adds nothing to the number
        }
        break;
    default:
        break;
    }

    if (digitsStart == length) {
        // Nothing after a sign or prefix: a sign stops one place past the end, a hex prefix two.
        return {0, PositionOf(hex ? length + 1 : length)};
    }
    return hex ? ReadHex(text, digitsStart) : ReadDecimal(text, digitsStart, negative);
}

}  // namespace kova
