// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/tform2_behaviour.h"

#include <gtest/gtest.h>

#include "changes_matching.h"
#include "decoder_cases.h"

namespace kova::window {
namespace {

using Change = ControlChange;

constexpr int Device = 0;
constexpr int Siemens = 1;
constexpr const char* DeviceCaption = "bytes 7 8 9 10";
constexpr const char* SiemensCaption = "bytes 8 7 10 9";

// The shared table: the value's texts, the bytes in the order not chosen captioned with that
// order, and the reason line.
TEST(TForm2BehaviourTest, EachCaseOfTheSharedTableShowsTheValueOrTheReason) {
    for (const DecoderCase& row : DecoderCases) {
        SCOPED_TRACE(testing::Message() << "entry \"" << row.entry << "\" order " << row.order);
        EXPECT_EQ(
            TForm2Behaviour::Edit1Change(row.entry, row.order),
            (Changes{
                Change::ShowText("Edit2", row.signedText),
                Change::ShowText("Edit3", row.unsignedText), Change::ShowText("Edit4", row.hexText),
                Change::ShowText("Edit5", row.otherOrderText),
                Change::ShowText("Label7", row.order == Siemens ? DeviceCaption : SiemensCaption),
                Change::ShowText("Label2", row.reason)}));
    }
}

TEST(TForm2BehaviourTest, OnlyTheSecondItemIsSiemensOrder) {
    EXPECT_EQ(TForm2Behaviour::OrderOfItem(Device), ByteOrder::Device);
    EXPECT_EQ(TForm2Behaviour::OrderOfItem(Siemens), ByteOrder::Siemens);
    EXPECT_EQ(TForm2Behaviour::OrderOfItem(-1), ByteOrder::Device);
    EXPECT_EQ(TForm2Behaviour::OrderOfItem(2), ByteOrder::Device);
}

TEST(TForm2BehaviourTest, TheEntryAndTheChoiceDecodeOnRealChangesOnly) {
    TForm2Behaviour form;
    Inputs now{{""}, Device};
    EXPECT_EQ(form.Changed(now), Changes{});

    now.texts[0] = "86 A0 00 01";
    EXPECT_TRUE(Includes(form.Changed(now), Change::ShowText("Edit2", "16818310")));
    EXPECT_EQ(form.Changed(now), Changes{});

    // The same bytes read in the other order.
    now.itemIndex = Siemens;
    EXPECT_EQ(
        form.Changed(now),
        (Changes{Change::ShowText("Edit2", "100000"), Change::ShowText("Edit3", "100000"),
                 Change::ShowText("Edit4", "$000186A0"), Change::ShowText("Edit5", "A0 86 01 00"),
                 Change::ShowText("Label7", DeviceCaption), Change::ShowText("Label2", "")}));
    // A click on the item already selected.
    EXPECT_EQ(form.Changed(now), Changes{});

    // Clearing the entry empties every box and the reason line.
    now.texts[0].clear();
    EXPECT_EQ(form.Changed(now),
              (Changes{Change::ShowText("Edit2", ""), Change::ShowText("Edit3", ""),
                       Change::ShowText("Edit4", ""), Change::ShowText("Edit5", ""),
                       Change::ShowText("Label7", DeviceCaption), Change::ShowText("Label2", "")}));
}

}  // namespace
}  // namespace kova::window
