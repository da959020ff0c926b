// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/about.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace kova::window {
namespace {

// Checks the texts AboutOf builds for the three editions. HasLine looks for a whole line at any
// position, so only the description, tested as the first line, is tied to a place. The name,
// version and description come from the build, so a change there can fail these tests.
bool HasLine(const About& about, const std::string& line) {
    return std::find(about.lines.begin(), about.lines.end(), line) != about.lines.end();
}

TEST(AboutTest, NamesTheProgramItsReleaseWhatItIsAndItsLicence) {
    for (const Edition edition : {Edition::Linux, Edition::Windows, Edition::Web}) {
        const About about = AboutOf(edition);
        EXPECT_EQ(about.title, "About kova-pb-dp");
        // The pattern must cover the whole text, so a suffix after the three numbers, as in
        // "1.0.0-rc1", fails.
        EXPECT_TRUE(
            std::regex_match(about.nameAndVersion, std::regex(R"(kova-pb-dp \d+\.\d+\.\d+)")))
            << about.nameAndVersion;
        // Stops the test here if lines are missing, since lines[0] is read next. Three are always
        // expected: description, licence and notices; a home address adds a fourth.
        ASSERT_GE(about.lines.size(), 3U);
        // Finding the text at position 0 makes this a prefix check, so the description may
        // continue after these words.
        EXPECT_EQ(about.lines[0].rfind("KOVA PROFIBUS-DP parameter converter", 0), 0U)
            << about.lines[0];
        EXPECT_TRUE(HasLine(about, "Free software under the MIT licence."));
    }
}

TEST(AboutTest, EachEditionSaysWhereItsThirdPartyNoticesAre) {
    EXPECT_TRUE(HasLine(AboutOf(Edition::Linux),
                        "Third-party notices: /usr/share/doc/kova-pb-dp/copyright"));
    EXPECT_TRUE(HasLine(AboutOf(Edition::Windows),
                        "Third-party notices: THIRD-PARTY-NOTICES.txt beside kova-pb-dp.exe"));
    EXPECT_TRUE(
        HasLine(AboutOf(Edition::Web), "Third-party notices: the Licences link below the window"));
}

// The project's address is a placeholder until a publisher gives it one: then no line shows it.
TEST(AboutTest, ShowsNoPlaceholderAddress) {
    for (const std::string& line : AboutOf(Edition::Web).lines) {
        EXPECT_EQ(line.find(".invalid"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace kova::window
