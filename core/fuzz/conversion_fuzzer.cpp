// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the entry reading and both conversions and aborts on any broken
// invariant; the sanitizers catch reads past the text and undefined arithmetic.
#include "kova/conversion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool IsByteText(const std::string& text) {
    if (text.size() != kova::ByteTextLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = i % 3 == 2 ? c == ' ' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok) {
            return false;
        }
    }
    return true;
}

void CheckResult(const kova::ConversionResult& result, std::uint32_t value, int stopPos) {
    const std::string t = kova::FormatByteText(value);
    Require(IsByteText(t), "formatted text is a byte text");
    Require(IsByteText(result.deviceText) && IsByteText(result.siemensText),
            "results are byte texts");
    const auto pair = [&t](std::size_t at) { return t.substr(at, 2); };
    Require(result.deviceText == pair(9) + ' ' + pair(6) + ' ' + pair(3) + ' ' + pair(0),
            "device order is b4 b3 b2 b1");
    Require(result.siemensText == pair(6) + ' ' + pair(9) + ' ' + pair(0) + ' ' + pair(3),
            "Siemens order is b3 b4 b1 b2");
    Require(result.tooBig == (stopPos >= 10 && stopPos <= 12), "flag is stop position 10 to 12");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kova::EntryReading reading = kova::ReadEntry(text);
    Require(reading.stopPos == 0 ||
                (reading.stopPos >= 1 && static_cast<std::size_t>(reading.stopPos) <= size + 2),
            "stop position is 0 or within 1 to length + 2");

    const auto value = static_cast<std::uint32_t>(reading.value);
    CheckResult(kova::ConvertOperand(text), value, reading.stopPos);
    CheckResult(kova::ConvertOpcode(text, kova::WriteMode), value + kova::OpcodeWriteBits,
                reading.stopPos);
    CheckResult(kova::ConvertOpcode(text, kova::ReadMode), value + kova::OpcodeReadBits,
                reading.stopPos);
    CheckResult(kova::ConvertOpcode(text, -1), value, reading.stopPos);
    return 0;
}
