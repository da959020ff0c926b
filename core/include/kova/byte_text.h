// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kova {

// A byte text is the 11-character form of a 32-bit value: four upper-case hex pairs separated
// by single blanks, most significant byte first ("12 34 56 78"). It fits the small-string
// buffer, so building one never touches the heap.
inline constexpr std::size_t ByteTextLength = 11;

[[nodiscard]] std::string FormatByteText(std::uint32_t value);

// Device order is the order of the bus bytes: least significant byte first
// ("12 34 56 78" -> "78 56 34 12").
[[nodiscard]] std::string DeviceOrder(std::string_view byteText);

// Siemens order swaps the two bytes of each 16-bit word of device order: the low word first,
// each word high byte first ("12 34 56 78" -> "56 78 12 34").
[[nodiscard]] std::string SiemensOrder(std::string_view byteText);

}  // namespace kova
