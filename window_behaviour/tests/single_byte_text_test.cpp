// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "single_byte_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using kova::window::SingleByteText;
using namespace std::string_literals;

struct TextCase {
    std::string utf8;
    std::string singleByte;
};

class SingleByteTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(SingleByteTextTest, KeepsLatin1AndMarksEverythingElse) {
    EXPECT_EQ(SingleByteText(GetParam().utf8), GetParam().singleByte);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SingleByteTextTest,
    testing::Values(TextCase{"", ""}, TextCase{" -12 $Ff 0x", " -12 $Ff 0x"},
                    TextCase{"\t1\x7F"s, "\t1\x7F"s},
                    // A NUL character is a character like any other: the reading stops at it.
                    TextCase{"1\0002"s, "1\0002"s},
                    // U+0080, U+00A0, U+00E4, U+00FF: each its own byte.
                    TextCase{"\xC2\x80\xC2\xA0\xC3\xA4\xC3\xBF", "\x80\xA0\xE4\xFF"},
                    // U+0100, U+20AC (euro), U+FFFD: no single-byte form.
                    TextCase{"1\xC4\x80"
                             "2\xE2\x82\xAC"
                             "3\xEF\xBF\xBD",
                             "1?2?3?"},
                    // A character beyond the BMP is one character, one '?'.
                    TextCase{"9\xF0\x9F\x98\x80"
                             "9",
                             "9?9"},
                    // Bytes that are no UTF-8: a stray continuation, a lead cut off at the
                    // end, a lead followed by no continuation.
                    TextCase{"\x80"
                             "1",
                             "?1"},
                    TextCase{"12\xC3", "12?"},
                    TextCase{"\xC3"
                             "A",
                             "?A"},
                    TextCase{"\xFF\xFE", "??"}));

// The converter's entries: a character without a single-byte form stops the reading at the
// place the toolkits count it, as the first character that is no part of a number.
TEST(SingleByteTextTest, TheFirstCharacterWithoutASingleByteFormStaysAtItsPosition) {
    const std::string text = SingleByteText("123456789\xE2\x82\xAC");
    ASSERT_EQ(text.size(), 10U);
    EXPECT_EQ(text.find('?'), 9U);
}

}  // namespace
