// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/form_behaviours.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using kova::window::BehaviourOf;
using kova::window::StoredEntry;

// Checks that BehaviourOf finds each window by its class name and returns null for other names.
// Names reduces the entries to a list of names, so one comparison covers their count and order as
// well.
std::vector<std::string_view> Names(std::span<const StoredEntry> entries) {
    std::vector<std::string_view> names;
    for (const StoredEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

TEST(FormBehavioursTest, EachWindowByItsClassNameWithItsEntriesAndTheirStoredTexts) {
    const auto converter = BehaviourOf("TForm1");
    // Ends the test on null, because the pointer is dereferenced below.
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->Form(), "TForm1");
    // The order matters: Inputs::texts is matched to the entries by index, so swapping them would
    // send a text to the wrong handler.
    EXPECT_EQ(Names(converter->Entries()), (std::vector<std::string_view>{"Edit1", "Edit6"}));
    EXPECT_EQ(converter->Entries()[0].text, "0");
    EXPECT_EQ(converter->Entries()[1].text, "0");

    const auto decoder = BehaviourOf("TForm2");
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Form(), "TForm2");
    EXPECT_EQ(Names(decoder->Entries()), (std::vector<std::string_view>{"Edit1"}));
    EXPECT_EQ(decoder->Entries()[0].text, "");
}

TEST(FormBehavioursTest, NoBehaviourForANameNoWindowHas) {
    EXPECT_EQ(BehaviourOf(""), nullptr);
    EXPECT_EQ(BehaviourOf("TForm3"), nullptr);
    // Differs from a real name only in case, which is enough for no match.
    EXPECT_EQ(BehaviourOf("tform1"), nullptr);
}

}  // namespace
