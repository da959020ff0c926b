// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The way back from typed bus bytes to the parameter value: what is accepted, the reason for
// each kind of wrong text, and that every decoded value, typed into the value entry, gives back
// exactly the bytes it was decoded from.
#include "kova/decoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "kova/byte_entry_reading.h"
#include "kova/byte_text.h"
#include "kova/conversion.h"

namespace kova {
namespace {

// Covers ReadByteEntry, which turns typed bytes into an optional value or a reason, and
// DecodeOperand, which shows such a value as signed, unsigned, hex and other-order text. Two
// literal tables fix the accepted forms and the exact reasons. The last test needs no literals: it
// builds byte texts from sample numbers, decodes them and feeds the result to ConvertOperand, so
// the two directions check each other.
constexpr ByteOrder Device = ByteOrder::Device;
constexpr ByteOrder Siemens = ByteOrder::Siemens;

// A default-made expected reading has neither value nor reason, which is how empty input differs
// from wrong input.
struct ReadingCase {
    std::string text;
    ByteOrder order;
    ByteEntryReading expected;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << '"' << c.text << (c.order == Device ? "\" device" : "\" Siemens");
}

class ByteEntryTable : public testing::TestWithParam<ReadingCase> {};

TEST_P(ByteEntryTable, ReadsOrGivesTheReason) {
    const ReadingCase& c = GetParam();
    EXPECT_EQ(ReadByteEntry(c.text, c.order), c.expected);
}

// Blanks may be missing, repeated or at either end as long as no pair is split, and digits may be
// in either case. The same text gives different values by order: 12 34 56 78 is 0x78563412 in
// device order and 0x56781234 in Siemens order.
INSTANTIATE_TEST_SUITE_P(Accepted, ByteEntryTable,
                         testing::Values(ReadingCase{"A0 86 01 00", Device, {100000, ""}},
                                         ReadingCase{"86 A0 00 01", Siemens, {100000, ""}},
                                         ReadingCase{"a0860100", Device, {100000, ""}},
                                         ReadingCase{"86a0 0001", Siemens, {100000, ""}},
                                         ReadingCase{"   A0  86 01   00   ", Device, {100000, ""}},
                                         ReadingCase{"12 34 56 78", Device, {0x78563412, ""}},
                                         ReadingCase{"12 34 56 78", Siemens, {0x56781234, ""}},
                                         ReadingCase{"FF FF FF FF", Device, {0xFFFFFFFF, ""}},
                                         ReadingCase{"00 00 00 00", Siemens, {0, ""}}));

INSTANTIATE_TEST_SUITE_P(EmptyGivesNothing, ByteEntryTable,
                         testing::Values(ReadingCase{"", Device, {}},
                                         ReadingCase{"     ", Siemens, {}}));

// The rows also fix which reason wins. A character that is no hex digit is reported even when the
// digit count is wrong too, as in A0 followed by 0xFF. A trailing blank after a half pair does not
// count as splitting it, so "A0 86 01 0 " reports 7 digits. Digits past the eighth are still
// counted, which gives "10 found". With two blanks inside a pair, the position is that of the
// first.
INSTANTIATE_TEST_SUITE_P(
    WrongGivesOnlyTheReason, ByteEntryTable,
    testing::Values(
        ReadingCase{"A0 86 01", Device, {std::nullopt, "8 hex digits needed, 6 found"}},
        ReadingCase{"A0 86 01 0 ", Device, {std::nullopt, "8 hex digits needed, 7 found"}},
        ReadingCase{"A0 86 01 00 12", Siemens, {std::nullopt, "8 hex digits needed, 10 found"}},
        ReadingCase{
            "A0 8G 01 00", Device, {std::nullopt, "\"G\" at position 5 is not a hex digit"}},
        ReadingCase{"$A0860100", Device, {std::nullopt, "\"$\" at position 1 is not a hex digit"}},
        ReadingCase{"0xA0860100", Device, {std::nullopt, "\"x\" at position 2 is not a hex digit"}},
        ReadingCase{
            "A0-86-01-00", Device, {std::nullopt, "\"-\" at position 3 is not a hex digit"}},
        ReadingCase{"A 086 01 00",
                    Device,
                    {std::nullopt, "blank at position 2 splits a pair of hex digits"}},
        ReadingCase{"A0 8  6 01 00",
                    Siemens,
                    {std::nullopt, "blank at position 5 splits a pair of hex digits"}},
        // Characters that look like blanks or are invisible are named by their code point.
        ReadingCase{
            "A0\t86 01 00", Device, {std::nullopt, "U+0009 at position 3 is not a hex digit"}},
        ReadingCase{"A0\xC2\xA0"
                    "86 01 00",
                    Device,
                    {std::nullopt, "U+00A0 at position 3 is not a hex digit"}},
        ReadingCase{"A0 86 \xE2\x82\xAC",
                    Device,
                    {std::nullopt, "U+20AC at position 7 is not a hex digit"}},
        ReadingCase{
            "\xF0\x9F\x98\x80", Device, {std::nullopt, "U+1F600 at position 1 is not a hex digit"}},
        // Bytes that are no UTF-8 are named by their value.
        ReadingCase{"A0\xFF", Device, {std::nullopt, "0xFF at position 3 is not a hex digit"}},
        ReadingCase{"A0 \xE2\x82", Device, {std::nullopt, "0xE2 at position 4 is not a hex digit"}},
        ReadingCase{"\xC0\xAF", Device, {std::nullopt, "0xC0 at position 1 is not a hex digit"}},
        ReadingCase{std::string("A0\0", 3),
                    Device,
                    {std::nullopt, "U+0000 at position 3 is not a hex digit"}},
        // A name keeps at least four digits of a code point and two of a byte, and takes more
        // where the value needs them.
        ReadingCase{"\x7F", Device, {std::nullopt, "U+007F at position 1 is not a hex digit"}},
        ReadingCase{
            "\xE0\xBF\xBF", Device, {std::nullopt, "U+0FFF at position 1 is not a hex digit"}},
        ReadingCase{"\xF4\x8F\xBF\xBF",
                    Device,
                    {std::nullopt, "U+10FFFF at position 1 is not a hex digit"}},
        ReadingCase{"\x80", Device, {std::nullopt, "0x80 at position 1 is not a hex digit"}}));

}  // namespace

// Defined in kova rather than in the unnamed namespace, because argument-dependent lookup searches
// the namespace of the argument's type and DecodingResult belongs to kova. Without a printer that
// is found, GoogleTest falls back to a less readable dump.
void PrintTo(const DecodingResult& r, std::ostream* os) {
    *os << '{' << r.signedText << ", " << r.unsignedText << ", " << r.hexText << ", "
        << r.otherOrderText << ", \"" << r.reason << "\"}";
}

// The value is optional, so it is tested before it is dereferenced; a reading without one prints
// as none.
void PrintTo(const ByteEntryReading& r, std::ostream* os) {
    *os << '{' << (r.value ? std::to_string(*r.value) : "none") << ", \"" << r.reason << "\"}";
}

namespace {

// The expected fields stand in the order signed, unsigned, hex, other order, reason. A wrong entry
// leaves the first four empty, and an empty entry leaves all five empty.
struct DecodingCase {
    std::string text;
    ByteOrder order;
    DecodingResult expected;
};

void PrintTo(const DecodingCase& c, std::ostream* os) {
    *os << '"' << c.text << (c.order == Device ? "\" device" : "\" Siemens");
}

class DecodingTable : public testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTable, ShowsEveryReading) {
    const DecodingCase& c = GetParam();
    EXPECT_EQ(DecodeOperand(c.text, c.order), c.expected);
}

// FF FF FF FF and 00 00 00 80 show where the signed and unsigned texts part: 0x80000000 is
// -2147483648 in one and 2147483648 in the other. Lower-case input still gives upper-case hex and
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Values, DecodingTable,
    testing::Values(
        DecodingCase{"86 A0 00 01", Siemens, {"100000", "100000", "$000186A0", "A0 86 01 00", ""}},
        DecodingCase{"A0 86 01 00", Device, {"100000", "100000", "$000186A0", "86 A0 00 01", ""}},
        DecodingCase{"FF FF FF FF", Device, {"-1", "4294967295", "$FFFFFFFF", "FF FF FF FF", ""}},
        DecodingCase{
            "00 00 00 80", Device, {"-2147483648", "2147483648", "$80000000", "00 00 80 00", ""}},
        DecodingCase{
            "ff ff ff 7f", Device, {"2147483647", "2147483647", "$7FFFFFFF", "FF FF 7F FF", ""}},
        DecodingCase{"", Siemens, {}},
        DecodingCase{"A0 86 01", Siemens, {"", "", "", "", "8 hex digits needed, 6 found"}},
        DecodingCase{
            "A0 8G 01 00", Device, {"", "", "", "", "\"G\" at position 5 is not a hex digit"}}));

// The fixed values hold one 00 byte among FF bytes, or one FF byte among 00 bytes, at each of the
// four places, so a byte that lands in the wrong place shows. 0x7FFFFFFF and 0x80000000 sit on
// either side of the sign change.
std::vector<std::uint32_t> RoundTripValues() {
    std::vector<std::uint32_t> values{0,          1,          0xFFFFFFFF, 100000,     0x7FFFFFFF,
                                      0x80000000, 0x00FFFFFF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00,
                                      0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x12345678};
    std::mt19937 random(20261215);  // fixed seed: a failure reproduces
    // Without arguments the distribution spans 0 to the largest 32-bit value, so numbers with the
    // top bit set, which decode to negative text, are drawn too.
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < 100000; ++i) {
        values.push_back(any(random));
    }
    return values;
}

// Takes the text by value, so the caller's copy keeps its blanks for the messages and comparisons
// that follow.
std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Changes only A to F; digits and blanks pass through, so the result has the same length and byte
// layout.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'F') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Typing the decoded value into the value entry gives back exactly the bytes that were typed, in
// both orders; the other order shown is the value entry's other box.
TEST(DecodingRoundTrip, DecodedValueConvertsBackToTheTypedBytes) {
    for (const std::uint32_t v : RoundTripValues()) {
        // Both typed texts are derived from the same formatted value, so v itself is the answer
        // that each decoding has to reach.
        const std::string byteText = FormatByteText(v);
        const std::string device = DeviceOrder(byteText);
        const std::string siemens = SiemensOrder(byteText);
        const DecodingResult fromDevice = DecodeOperand(device, Device);
        const DecodingResult fromSiemens = DecodeOperand(siemens, Siemens);
        // The checks are ASSERTs, so the first failing value ends the test instead of repeating
        // the failure for thousands of others; the streamed bytes name that value.
        ASSERT_EQ(fromSiemens.signedText, fromDevice.signedText) << siemens;
        ASSERT_EQ(fromSiemens.otherOrderText, device) << siemens;

        // The signed text is typed back because the value entry takes it over the full range. For
        // 0xFFFFFFFF it is -1, which reads to its end, whereas the unsigned 4294967295 would stop
        // at position 10 with 429496729.
        const ConversionResult back = ConvertOperand(fromDevice.signedText);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments. The false also requires that no value raises the warning.
        ASSERT_EQ(back, (ConversionResult{device, siemens, false})) << device;
        // The hex text takes the other path through the entry, by its $ prefix, and has to end in
        // the same result.
        ASSERT_EQ(ConvertOperand(fromDevice.hexText), back) << device;
        ASSERT_EQ(fromDevice.unsignedText, std::to_string(v));
        ASSERT_EQ(fromDevice.otherOrderText, siemens);

        // Compares an optional with a number: a reading without a value equals no number, so a
        // rejected text fails here as well.
        ASSERT_EQ(ReadByteEntry(WithoutBlanks(device), Device).value, v);
        ASSERT_EQ(ReadByteEntry(LowerCase(siemens), Siemens).value, v);
    }
}

}  // namespace
}  // namespace kova
