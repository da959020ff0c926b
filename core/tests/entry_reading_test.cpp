// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/entry_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace kova {

// Found by argument-dependent lookup, so it lives in the readings' own namespace.
void PrintTo(const EntryReading& r, std::ostream* os) {
    *os << "{value " << r.value << ", stopPos " << r.stopPos << "}";
}

namespace {

// A stopPos of 0 means the text was read to its end and the number fits; otherwise it is the
// 1-based place where reading stopped, which can lie past the end of the text.
struct ReadingCase {
    std::string text;
    std::int32_t value;
    int stopPos;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Braces would pick the initializer-list constructor and make a two-character string.
std::string Blanks(std::size_t n) {
    return std::string(n, ' ');  // NOLINT(modernize-return-braced-init-list)
}

class ReadEntryTable : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadEntryTable, GivesValueAndStopPosition) {
    const ReadingCase& c = GetParam();
    // The parentheses around the expected reading keep its comma from splitting the macro's
    // arguments.
    EXPECT_EQ(ReadEntry(c.text), (EntryReading{c.value, c.stopPos}));
}

// Only leading blanks are skipped: a trailing one stops the reading at its own position, and a tab
// stops it at once. A stop also drops the sign, so -12a gives 12, not -12.
INSTANTIATE_TEST_SUITE_P(BlanksSignsAndEmptyTexts, ReadEntryTable,
                         testing::Values(ReadingCase{"", 0, 1}, ReadingCase{"0", 0, 0},
                                         ReadingCase{" 12", 12, 0}, ReadingCase{"12 ", 12, 3},
                                         ReadingCase{"\t12", 0, 1}, ReadingCase{" ", 0, 2},
                                         ReadingCase{"+12", 12, 0}, ReadingCase{"-12", -12, 0},
                                         ReadingCase{"-12a", 12, 4}, ReadingCase{"-", 0, 2},
                                         ReadingCase{"007", 7, 0}, ReadingCase{"12a", 12, 3},
                                         ReadingCase{"0 ", 0, 2}, ReadingCase{"  0", 0, 0}));

// Leading zeros do not use up the eight digits, so $00000000012 is 18. In $123456789 the ninth
// digit, at position 10, is refused because the value already holds eight. After a sign the text
// is read as decimal, so -0x10 stops at the x.
INSTANTIATE_TEST_SUITE_P(
    HexPrefixes, ReadEntryTable,
    testing::Values(ReadingCase{"$", 0, 3}, ReadingCase{"0x", 0, 4}, ReadingCase{"X", 0, 3},
                    ReadingCase{"x1F", 31, 0}, ReadingCase{"0X1f", 31, 0},
                    ReadingCase{"$abcdef", 11259375, 0}, ReadingCase{"$FFFFFFFF", -1, 0},
                    ReadingCase{"$80000000", INT32_MIN, 0}, ReadingCase{"$00000000012", 18, 0},
                    ReadingCase{"$123456789", 0x12345678, 10}, ReadingCase{"$12g", 0x12, 4},
                    // A prefix counts only before any sign.
                    ReadingCase{"-$5", 0, 2}, ReadingCase{"-0x10", 0, 3},
                    ReadingCase{"+x1", 0, 2}));

// There are two ways to be too big. 2147483648 is read whole and reported one past its end, at 11.
// In 4294967295 the first nine digits, 429496729, already exceed the limit of 214748364, so the
// tenth is not taken and its own position, 10, is reported.
INSTANTIATE_TEST_SUITE_P(
    DecimalLimits, ReadEntryTable,
    testing::Values(ReadingCase{"2147483647", INT32_MAX, 0},
                    ReadingCase{"2147483648", INT32_MIN, 11},  // bit pattern 0x80000000
                    ReadingCase{"2147483649", static_cast<std::int32_t>(0x80000001U), 11},
                    ReadingCase{"-2147483648", INT32_MIN, 0},
                    ReadingCase{"-2147483649", INT32_MAX, 12},  // pattern 0x7FFFFFFF
                    ReadingCase{"-2147483650", 214748365, 11},  // stopped: no sign
                    ReadingCase{"9999999999", 999999999, 10},
                    ReadingCase{"4294967295", 429496729, 10},
                    ReadingCase{"12345678901", 1234567890, 11}, ReadingCase{"00000000000", 0, 0}));

// A lone sign stops one past the end and a lone hex prefix two. Eight blanks and a $ make nine
// characters, hence 11; with a minus instead it is 10.
INSTANTIATE_TEST_SUITE_P(PositionsPastTheEnd, ReadEntryTable,
                         testing::Values(ReadingCase{Blanks(8) + "$", 0, 11},
                                         ReadingCase{Blanks(8) + "-", 0, 10},
                                         ReadingCase{Blanks(9) + "$", 0, 12},
                                         ReadingCase{Blanks(10) + "$", 0, 13},
                                         ReadingCase{Blanks(9) + "0x", 0, 13}));

TEST(ReadEntry, StopsAtNulAndHighBytesWithoutReadingPastThem) {
    // The length is passed so that the NUL stays in the string, and the literal is split because
    // \0 followed by 34 would be read as one octal escape.
    EXPECT_EQ(ReadEntry(std::string("12\0"
                                    "34",
                                    5)),
              (EntryReading{12, 3}));
    EXPECT_EQ(ReadEntry(std::string("\xFF"
                                    "1",
                                    2)),
              (EntryReading{0, 1}));
    EXPECT_EQ(ReadEntry(std::string("$\xE4", 2)), (EntryReading{0, 2}));
}

TEST(ReadEntry, ReadsLongTextsToTheirEnd) {
    // The limit looks at the accumulated number, not at the count of digits: it stays 0 through
    // the zeros, and 42 is still accepted.
    EXPECT_EQ(ReadEntry(std::string(100000, '0') + "42"), (EntryReading{42, 0}));
    EXPECT_EQ(ReadEntry(Blanks(100000)), (EntryReading{0, 100001}));
    EXPECT_EQ(ReadEntry("$" + std::string(100000, '0')), (EntryReading{0, 0}));
}

}  // namespace
}  // namespace kova
