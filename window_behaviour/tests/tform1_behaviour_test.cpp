// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/tform1_behaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "changes_matching.h"
#include "window_cases.h"

namespace kova::window {

namespace {

using Change = ControlChange;

constexpr int Write = 0;
constexpr int Read = 1;

// The shared table: each entry's conversion writes the warning and its own column's two boxes,
// Siemens order below device order, nothing else.
TEST(TForm1BehaviourTest, EachCaseOfTheSharedTableShowsItsBoxesAndWarning) {
    for (const WindowCase& row : WindowCases) {
        SCOPED_TRACE(testing::Message() << "entry \"" << row.entry << "\" mode " << row.mode);
        if (row.opcode) {
            EXPECT_EQ(
                TForm1Behaviour::Edit1Change(row.entry, row.mode),
                (Changes{Change::Show("Label1", row.tooBig), Change::ShowText("Edit2", row.siemens),
                         Change::ShowText("Edit5", row.device)}));
        } else {
            EXPECT_EQ(
                TForm1Behaviour::Edit6Change(row.entry),
                (Changes{Change::Show("Label1", row.tooBig), Change::ShowText("Edit8", row.device),
                         Change::ShowText("Edit9", row.siemens)}));
        }
    }
}

// The window as a user changes it, one notification at a time.
class TForm1EventsTest : public testing::Test {
protected:
    TForm1Behaviour form;
    Inputs now{{"0", "0"}, Write};

    Changes Parameter(const std::string& text) {
        now.texts[0] = text;
        return form.Changed(now);
    }
    Changes Value(const std::string& text) {
        now.texts[1] = text;
        return form.Changed(now);
    }
    Changes Choose(int itemIndex) {
        now.itemIndex = itemIndex;
        return form.Changed(now);
    }
};

TEST_F(TForm1EventsTest, ANotificationThatChangesNothingConvertsNothing) {
    // The stored texts and choice: the boxes keep their stored texts until the first change.
    EXPECT_EQ(form.Changed(now), Changes{});
    // A selected character typed over with itself, a click on the item already selected.
    EXPECT_EQ(Parameter("0"), Changes{});
    EXPECT_EQ(Choose(Write), Changes{});
    EXPECT_EQ(Value("0"), Changes{});
    Parameter("12");
    EXPECT_EQ(Parameter("12"), Changes{});
}

TEST_F(TForm1EventsTest, TheParameterNumberAndTheChoiceConvertTheOpcodeColumnOnly) {
    EXPECT_EQ(Parameter("00"),
              (Changes{Change::Show("Label1", false), Change::ShowText("Edit2", "80 00 00 00"),
                       Change::ShowText("Edit5", "00 80 00 00")}));
    // Read with P = 0; the operand boxes stay.
    EXPECT_EQ(Choose(Read),
              (Changes{Change::Show("Label1", false), Change::ShowText("Edit2", "B0 00 00 00"),
                       Change::ShowText("Edit5", "00 B0 00 00")}));
    EXPECT_EQ(Parameter("100"),
              (Changes{Change::Show("Label1", false), Change::ShowText("Edit2", "B0 64 00 00"),
                       Change::ShowText("Edit5", "64 B0 00 00")}));
    // No item selected adds no opcode bits.
    EXPECT_EQ(Choose(-1),
              (Changes{Change::Show("Label1", false), Change::ShowText("Edit2", "00 64 00 00"),
                       Change::ShowText("Edit5", "64 00 00 00")}));
}

TEST_F(TForm1EventsTest, TheParameterValueConvertsTheOperandColumnOnly) {
    EXPECT_EQ(Value("100000"),
              (Changes{Change::Show("Label1", false), Change::ShowText("Edit8", "A0 86 01 00"),
                       Change::ShowText("Edit9", "86 A0 00 01")}));
}

TEST_F(TForm1EventsTest, TheHandlerThatRanLastDecidesTheWarning) {
    EXPECT_TRUE(Includes(Parameter("9999999999"), Change::Show("Label1", true)));
    // The value is fine, although the parameter number is still too big.
    EXPECT_TRUE(Includes(Value("5"), Change::Show("Label1", false)));
    // A new choice judges the parameter number again.
    EXPECT_TRUE(Includes(Choose(Read), Change::Show("Label1", true)));
}

TEST_F(TForm1EventsTest, ClearingTheParameterNumberConvertsItAsZero) {
    Parameter("9999999999");
    EXPECT_EQ(Parameter(""),
              (Changes{Change::Show("Label1", false), Change::ShowText("Edit2", "80 00 00 00"),
                       Change::ShowText("Edit5", "00 80 00 00")}));
}

TEST_F(TForm1EventsTest, EntriesAreReadAsSingleByteText) {
    // U+00E4 stops the reading at position 3; the euro sign at position 10 raises the warning.
    EXPECT_TRUE(Includes(Parameter("12\xC3\xA4"), Change::ShowText("Edit5", "0C 80 00 00")));
    EXPECT_EQ(Value("123456789\xE2\x82\xAC"),
              (Changes{Change::Show("Label1", true), Change::ShowText("Edit8", "15 CD 5B 07"),
                       Change::ShowText("Edit9", "CD 15 07 5B")}));
}

TEST_F(TForm1EventsTest, AfterARestartTheStoredTextsAreNoChange) {
    Parameter("7");
    Choose(Read);
    form.Restart();
    now = Inputs{{"0", "0"}, Write};
    EXPECT_EQ(form.Changed(now), Changes{});
    EXPECT_TRUE(Includes(Parameter("7"), Change::ShowText("Edit5", "07 80 00 00")));
}

}  // namespace
}  // namespace kova::window
