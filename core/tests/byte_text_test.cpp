// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/byte_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace kova {
namespace {

// Checks the text of a 32-bit value and its two byte rearrangements against literal rows. The
// table test feeds each value to FormatByteText and hands the resulting text, not the value, to
// DeviceOrder and SiemensOrder. For 0x12345678 the first reverses the four pairs and the second
// swaps the two halves.
struct ByteTextCase {
    std::uint32_t value;
    std::string formatted;
    std::string device;
    std::string siemens;
};

void PrintTo(const ByteTextCase& c, std::ostream* os) { *os << std::hex << "0x" << c.value; }

class ByteTextTable : public testing::TestWithParam<ByteTextCase> {};

TEST_P(ByteTextTable, FormatsAndRearranges) {
    const ByteTextCase& c = GetParam();
    const std::string text = FormatByteText(c.value);
    EXPECT_EQ(text, c.formatted);
    EXPECT_EQ(DeviceOrder(text), c.device);
    EXPECT_EQ(SiemensOrder(text), c.siemens);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ByteTextTable,
    testing::Values(ByteTextCase{0, "00 00 00 00", "00 00 00 00", "00 00 00 00"},
                    ByteTextCase{0x8000, "00 00 80 00", "00 80 00 00", "80 00 00 00"},
                    ByteTextCase{0x12345678, "12 34 56 78", "78 56 34 12", "56 78 12 34"},
                    ByteTextCase{0xFFFFFFFF, "FF FF FF FF", "FF FF FF FF", "FF FF FF FF"},
                    ByteTextCase{0x0000000C, "00 00 00 0C", "0C 00 00 00", "00 0C 00 00"},
                    ByteTextCase{0xABCDEF01, "AB CD EF 01", "01 EF CD AB", "EF 01 AB CD"}));

TEST(ByteTextOrders, ShortTextsGiveWhatTheyHaveAndNoMore) {
    EXPECT_EQ(DeviceOrder(""), "   ");
    // The separating blanks are written even where a pair is absent: the third and fourth pairs
    // come first and are empty, so two blanks stand before 12 34.
    EXPECT_EQ(SiemensOrder("12 34"), "  12 34");
    EXPECT_EQ(DeviceOrder("12 34 56 7"), "7 56 34 12");
}

}  // namespace
}  // namespace kova
