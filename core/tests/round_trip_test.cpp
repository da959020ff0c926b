// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Properties over the whole 32-bit range that the tables cannot cover: every value written in
// decimal or in any hex form reads back to itself, and both byte orders are the stated
// permutations of the formatted bytes.
#include "kova/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace kova {
namespace {

// Builds numbers, writes them as text with the standard library and compares what the core makes
// of that text with the number itself. SampleValues supplies the edge and random numbers for the
// first two tests, and Hex and Joined produce the expected text without using the core's own
// formatting. The last test draws its own numbers and compares ConvertOpcode with ConvertOperand
// on a sum computed here.
std::vector<std::uint32_t> SampleValues() {
    std::vector<std::uint32_t> values{0,          1,          0x7FFF,     0x8000,     0xFFFF,
                                      0x10000,    0x0FFFFFFF, 0x10000000, 0x7FFFFFFF, 0x80000000,
                                      0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};
    // Takes each power of two and the number just below it; the loop ends when the single bit is
    // shifted out of the 32 and leaves 0.
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1U) {
        values.push_back(bit);
        values.push_back(bit - 1);
    }
    std::mt19937 random(20261215);  // fixed seed: a failure reproduces
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < 200000; ++i) {
        values.push_back(any(random));
    }
    return values;
}

std::string Hex(std::uint32_t v, const char* format) {
    char buffer[16];
    // The cast matches the l in the formats, so a format passed here needs exactly one unsigned
    // long conversion. The longest result, from 0X%08lX, is ten characters and a terminator, which
    // fits the buffer.
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned long>(v));
    return buffer;
}

std::string Joined(const std::string& a, const std::string& b, const std::string& c,
                   const std::string& d) {
    std::string text = a;
    for (const std::string* pair : {&b, &c, &d}) {
        text += ' ';
        text += *pair;
    }
    return text;
}

TEST(RoundTrip, DecimalAndEveryHexFormReadBackToTheValue) {
    for (const std::uint32_t v : SampleValues()) {
        const auto expected = static_cast<std::int32_t>(v);
        const EntryReading accepted{expected, 0};
        // For values with the top bit set the decimal text is negative, so this line also covers
        // the minus branch, down to -2147483648.
        ASSERT_EQ(ReadEntry(std::to_string(expected)), accepted) << v;
        ASSERT_EQ(ReadEntry(Hex(v, "$%lX")), accepted) << v;
        ASSERT_EQ(ReadEntry(Hex(v, "x%lx")), accepted) << v;
        ASSERT_EQ(ReadEntry(Hex(v, "X%08lX")), accepted) << v;
        ASSERT_EQ(ReadEntry(Hex(v, "0x%lx")), accepted) << v;
        ASSERT_EQ(ReadEntry(Hex(v, "0X%08lX")), accepted) << v;
        // A plus is tried only before a non-negative number, since +-5 would stop at the minus.
        if (expected >= 0) {
            std::string plus = "+";
            plus += std::to_string(expected);
            ASSERT_EQ(ReadEntry(plus), accepted) << v;
        }
    }
}

TEST(RoundTrip, ByteOrdersArePermutationsOfTheFormattedBytes) {
    for (const std::uint32_t v : SampleValues()) {
        // The shift leaves just the top byte, so no mask is needed; the width of two keeps the
        // leading zero of small bytes.
        const std::string b1 = Hex(v >> 24U, "%02lX");
        const std::string b2 = Hex((v >> 16U) & 0xFFU, "%02lX");
        const std::string b3 = Hex((v >> 8U) & 0xFFU, "%02lX");
        const std::string b4 = Hex(v & 0xFFU, "%02lX");
        const std::string text = FormatByteText(v);
        ASSERT_EQ(text, Joined(b1, b2, b3, b4));
        ASSERT_EQ(DeviceOrder(text), Joined(b4, b3, b2, b1));
        ASSERT_EQ(SiemensOrder(text), Joined(b3, b4, b1, b2));
    }
}

TEST(RoundTrip, OpcodeIsTheOperandPlusTheModeBitsModulo2To32) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t p = any(random);
        const std::string entry = Hex(p, "$%lX");
        // Unsigned addition wraps modulo 2^32, the same rule the opcode has to follow when the
        // mode bits overflow.
        const std::uint32_t write = p + OpcodeWriteBits;
        const std::uint32_t read = p + OpcodeReadBits;
        ASSERT_EQ(ConvertOpcode(entry, WriteMode), ConvertOperand(Hex(write, "$%lX"))) << entry;
        ASSERT_EQ(ConvertOpcode(entry, ReadMode), ConvertOperand(Hex(read, "$%lX"))) << entry;
        // A mode that is neither write nor read adds nothing, so the opcode equals the plain
        // operand.
        ASSERT_EQ(ConvertOpcode(entry, -1), ConvertOperand(entry)) << entry;
    }
}

}  // namespace
}  // namespace kova
