// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the entry reading, both conversions and the decoding of typed bus
// bytes, and aborts on any broken invariant; the sanitizers catch reads past the text and
// undefined arithmetic.
#include "kova/conversion.h"
#include "kova/decoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Checks the library against itself and against expectations rebuilt here. Each input is read once
// as an entry, and that reading supplies the value and stop position which the operand and opcode
// conversions must agree with. The same bytes are then taken as a byte text in both orders, and an
// accepted one must survive the trip to a value and back. Checks end in Require, so the first
// failure stops the process.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        // Aborting makes the fuzzer record a crash and keep the input, and unlike assert it also
        // works in builds with NDEBUG.
        std::abort();
    }
}

bool IsByteText(const std::string& text) {
    if (text.size() != kova::ByteTextLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Indexes 2, 5 and 8 are the separators. Lower-case digits are refused, since the
        // comparisons below are exact.
        const bool ok = i % 3 == 2 ? c == ' ' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok) {
            return false;
        }
    }
    return true;
}

void CheckResult(const kova::ConversionResult& result, std::uint32_t value, int stopPos) {
    const std::string t = kova::FormatByteText(value);
    // Comes before the pairs are cut out: substr throws when its start lies past the end of a
    // shorter text.
    Require(IsByteText(t), "formatted text is a byte text");
    Require(IsByteText(result.deviceText) && IsByteText(result.siemensText),
            "results are byte texts");
    const auto pair = [&t](std::size_t at) { return t.substr(at, 2); };
    // For 100000 the text is "00 01 86 A0", so device order must be "A0 86 01 00" and Siemens
    // order "86 A0 00 01".
    Require(result.deviceText == pair(9) + ' ' + pair(6) + ' ' + pair(3) + ' ' + pair(0),
            "device order is b4 b3 b2 b1");
    Require(result.siemensText == pair(6) + ' ' + pair(9) + ' ' + pair(0) + ' ' + pair(3),
            "Siemens order is b3 b4 b1 b2");
    // The range is spelled out instead of taken from TooBigPositions, so a change to that array
    // shows up here. The check works both ways: a missing flag fails like a false one.
    Require(result.tooBig == (stopPos >= 10 && stopPos <= 12), "flag is stop position 10 to 12");
}

// The byte text a reader meant: the text's hex digits, upper case, in pairs joined by blanks.
std::string CanonicalBytes(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c != ' ') {
            digits += static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
        }
    }
    std::string canonical;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // Pairs are formed by counting digits, not by the typed blanks, so "a0860100" and "A0 86
        // 01 00" both become "A0 86 01 00".
        canonical += (i > 0 ? " " : "") + digits.substr(i, 2);
    }
    return canonical;
}

bool IsPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// An accepted byte text decodes to a value that, typed into the value entry, gives back the
// very bytes typed; a refused one gives no value and a readable reason.
void CheckDecoding(std::string_view text, kova::ByteOrder order) {
    const kova::DecodingResult result = kova::DecodeOperand(text, order);
    // True for an empty text as well as for one made of blanks.
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    if (result.reason.empty()) {
        Require(blank == result.signedText.empty(), "a value exactly when the text is not blank");
        if (blank) {
            return;
        }
        // Bytes FF FF FF FF decode to "-1", which must convert back to four FF bytes.
        const kova::ConversionResult back = kova::ConvertOperand(result.signedText);
        const std::string& typed =
            order == kova::ByteOrder::Device ? back.deviceText : back.siemensText;
        const std::string& other =
            order == kova::ByteOrder::Device ? back.siemensText : back.deviceText;
        Require(!back.tooBig && typed == CanonicalBytes(text),
                "decoded value gives the bytes back");
        Require(result.otherOrderText == other, "other order is the value entry's other box");
        // Compares the whole result, the warning flag included, so the hex form must be as
        // readable to the value entry as the decimal one.
        Require(kova::ConvertOperand(result.hexText) == back, "hex text gives the bytes back");
    } else {
        Require(!blank && result.signedText.empty() && result.unsignedText.empty() &&
                    result.hexText.empty() && result.otherOrderText.empty(),
                "a refused text shows no value");
        Require(IsPlainAscii(result.reason), "the reason is plain ASCII");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input has no terminator and may contain zero bytes, so its length travels with it.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kova::EntryReading reading = kova::ReadEntry(text);
    Require(reading.stopPos == 0 ||
                (reading.stopPos >= 1 && static_cast<std::size_t>(reading.stopPos) <= size + 2),
            "stop position is 0 or within 1 to length + 2");

    // Made unsigned so that adding the opcode bits below wraps as it does in the library instead
    // of overflowing a signed integer.
    const auto value = static_cast<std::uint32_t>(reading.value);
    CheckResult(kova::ConvertOperand(text), value, reading.stopPos);
    CheckResult(kova::ConvertOpcode(text, kova::WriteMode), value + kova::OpcodeWriteBits,
                reading.stopPos);
    CheckResult(kova::ConvertOpcode(text, kova::ReadMode), value + kova::OpcodeReadBits,
                reading.stopPos);
    // An index that is neither Write nor Read must leave the value unchanged.
    CheckResult(kova::ConvertOpcode(text, -1), value, reading.stopPos);
    CheckDecoding(text, kova::ByteOrder::Device);
    CheckDecoding(text, kova::ByteOrder::Siemens);
    return 0;
}
