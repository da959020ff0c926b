// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "baseline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace baseline {
namespace {

// Turns a typed entry into the two printed byte orders with the C library's parsing and
// formatting. Both conversions run ReadEntry, treat the number as an unsigned 32-bit pattern and
// pass it to Convert, which formats it once and lets the two order functions pick pairs out of
// that text. No state is shared between calls.
std::string Pairs(const char* a, const char* b, const char* c, const char* d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2s %.2s %.2s %.2s", a, b, c, d);
    return buffer;
}

kova::ConversionResult Convert(std::uint32_t value, int stopPos) {
    const std::string text = FormatByteText(value);
    return {DeviceOrder(text), SiemensOrder(text), stopPos >= 10 && stopPos <= 12};
}

}  // namespace

kova::EntryReading ReadEntry(std::string_view text) {
    const std::string copy(text);  // strtol needs a terminated string
    const char* start = copy.c_str();
    while (*start == ' ') {
        ++start;
    }
    int base = 10;
    if (*start == '$' || *start == 'x' || *start == 'X') {
        base = 16;
        ++start;
    } else if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
        base = 16;
        start += 2;
    }
    char* end = nullptr;
    // strtoll sets errno when the number is out of range but does not clear it on success, so an
    // old error would look like a new one.
    errno = 0;
    const long long value = std::strtoll(start, &end, base);
    const auto stopped = static_cast<std::size_t>(end - copy.c_str());
    // Counted from the start of the copy, so skipped blanks and prefixes are included: "12a" stops
    // at index 2 and gives 3.
    const int stopPos = errno != 0 || stopped < copy.size() ? static_cast<int>(stopped) + 1 : 0;
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(value)), stopPos};
}

std::string FormatByteText(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X %02X %02X %02X", (value >> 24U) & 0xFFU,
                  (value >> 16U) & 0xFFU, (value >> 8U) & 0xFFU, value & 0xFFU);
    return buffer;
}

// Needs the full 11 characters, because the offsets are fixed.
std::string DeviceOrder(std::string_view t) {
    return Pairs(t.data() + 9, t.data() + 6, t.data() + 3, t.data());
}

std::string SiemensOrder(std::string_view t) {
    return Pairs(t.data() + 6, t.data() + 9, t.data(), t.data() + 3);
}

kova::ConversionResult ConvertOpcode(std::string_view text, kova::ParameterMode mode) {
    const kova::EntryReading reading = ReadEntry(text);
    const std::uint32_t bits = mode == kova::WriteMode  ? kova::OpcodeWriteBits
                               : mode == kova::ReadMode ? kova::OpcodeReadBits
                                                        : 0;
    // Unsigned addition wraps. "100" in write mode gives 0x8064, so the device text is "64 80 00
    // 00".
    return Convert(static_cast<std::uint32_t>(reading.value) + bits, reading.stopPos);
}

kova::ConversionResult ConvertOperand(std::string_view text) {
    const kova::EntryReading reading = ReadEntry(text);
    return Convert(static_cast<std::uint32_t>(reading.value), reading.stopPos);
}

}  // namespace baseline
