// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "single_byte_text.h"

#include <cstddef>
#include <cstdint>

namespace kova::window {

namespace {

constexpr char NoSingleByteForm = '?';

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace

std::string SingleByteText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[at]);
        if (lead < 0x80U) {
            text.push_back(static_cast<char>(lead));
            ++at;
            continue;
        }
        // U+0080 to U+00FF are the two-byte sequences that start with 0xC2 or 0xC3.
        if ((lead == 0xC2U || lead == 0xC3U) && at + 1 < utf8.size() &&
            IsContinuation(static_cast<std::uint8_t>(utf8[at + 1]))) {
            const auto trail = static_cast<std::uint8_t>(utf8[at + 1]);
            text.push_back(static_cast<char>(((lead & 0x03U) << 6U) | (trail & 0x3FU)));
            at += 2;
            continue;
        }
        // Any other character, or a stray byte: one '?' for the lead and its continuation bytes.
        // Reading stops at the first of them, so what follows it never counts.
        text.push_back(NoSingleByteForm);
        ++at;
        while (at < utf8.size() && IsContinuation(static_cast<std::uint8_t>(utf8[at]))) {
            ++at;
        }
    }
    return text;
}

}  // namespace kova::window
