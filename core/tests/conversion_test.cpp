// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/conversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kova {
namespace {

// Pins the byte texts and the warning flag that ConvertOpcode and ConvertOperand give for typed
// text. Opcode rows also carry a mode, whose bits are added to the number before it is formatted;
// operand rows convert the number as it is. In each expected result the device order comes first,
// then the Siemens order, then the flag.
constexpr ParameterMode NoSelection = -1;

struct ConversionCase {
    std::string text;
    ParameterMode mode;
    ConversionResult expected;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" mode " << c.mode;
}

class OpcodeTable : public testing::TestWithParam<ConversionCase> {};

TEST_P(OpcodeTable, ConvertsParameterNumber) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(ConvertOpcode(c.text, c.mode), c.expected);
}

// The mode bits are added, not merged by OR, so they can carry: 32768 is 0x8000, and 0x8000 more
// gives 0x10000, shown as 00 00 01 00. The sum wraps at 32 bits, so -5 (0xFFFFFFFB) becomes
// 0x7FFB.
INSTANTIATE_TEST_SUITE_P(
    WriteAndRead, OpcodeTable,
    testing::Values(ConversionCase{"0", WriteMode, {"00 80 00 00", "80 00 00 00", false}},
                    ConversionCase{"0", ReadMode, {"00 B0 00 00", "B0 00 00 00", false}},
                    ConversionCase{"100", WriteMode, {"64 80 00 00", "80 64 00 00", false}},
                    ConversionCase{"1", ReadMode, {"01 B0 00 00", "B0 01 00 00", false}},
                    ConversionCase{"32767", WriteMode, {"FF FF 00 00", "FF FF 00 00", false}},
                    ConversionCase{"32768", WriteMode, {"00 00 01 00", "00 00 00 01", false}},
                    ConversionCase{"-5", WriteMode, {"FB 7F 00 00", "7F FB 00 00", false}},
                    ConversionCase{"$FFFF", ReadMode, {"FF AF 01 00", "AF FF 00 01", false}},
                    ConversionCase{"$FFFFFFFF", WriteMode, {"FF 7F 00 00", "7F FF 00 00", false}},
                    ConversionCase{"", WriteMode, {"00 80 00 00", "80 00 00 00", false}}));

INSTANTIATE_TEST_SUITE_P(
    OtherModesAddNothing, OpcodeTable,
    testing::Values(ConversionCase{"100", NoSelection, {"64 00 00 00", "00 64 00 00", false}},
                    ConversionCase{"100", 2, {"64 00 00 00", "00 64 00 00", false}}));

// The flag follows the position where reading stopped, not the size of the number. Stops at 10, 11
// and 12 warn, those at 9 and 13 do not: nine blanks and a $ stop at 12, ten blanks and a $ at 13.
// The bytes still come from the digits read so far, so 9999999999 converts 999999999.
INSTANTIATE_TEST_SUITE_P(
    TooBigByStopPosition, OpcodeTable,
    testing::Values(ConversionCase{"9999999999", WriteMode, {"FF 49 9B 3B", "49 FF 3B 9B", true}},
                    ConversionCase{"         $", WriteMode, {"00 80 00 00", "80 00 00 00", true}},
                    ConversionCase{"          $", WriteMode, {"00 80 00 00", "80 00 00 00", false}},
                    ConversionCase{"-2147483649", WriteMode, {"FF 7F 00 80", "7F FF 80 00", true}},
                    // Any stop at position 10 warns, whatever the character.
                    ConversionCase{"123456789a", WriteMode, {"15 4D 5C 07", "4D 15 07 5C", true}},
                    ConversionCase{"12345678a", WriteMode, {"4E E1 BC 00", "E1 4E 00 BC", false}}));

struct OperandCase {
    std::string text;
    ConversionResult expected;
};

void PrintTo(const OperandCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class OperandTable : public testing::TestWithParam<OperandCase> {};

TEST_P(OperandTable, ConvertsParameterValue) {
    const OperandCase& c = GetParam();
    EXPECT_EQ(ConvertOperand(c.text), c.expected);
}

// 2147483648 keeps its bit pattern 0x80000000 and still warns, while 12a converts the 12 before
// the stop without a warning.
INSTANTIATE_TEST_SUITE_P(
    Values, OperandTable,
    testing::Values(OperandCase{"100000", {"A0 86 01 00", "86 A0 00 01", false}},
                    OperandCase{"-1", {"FF FF FF FF", "FF FF FF FF", false}},
                    OperandCase{"$12345678", {"78 56 34 12", "56 78 12 34", false}},
                    OperandCase{"2147483648", {"00 00 00 80", "00 00 80 00", true}},
                    OperandCase{"12a", {"0C 00 00 00", "00 0C 00 00", false}},
                    OperandCase{"123456789a", {"15 CD 5B 07", "CD 15 07 5B", true}},
                    OperandCase{"", {"00 00 00 00", "00 00 00 00", false}}));

}  // namespace
}  // namespace kova
