// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Every entry of the shared table of decoder cases, typed key by key into the decoder window
// with the order chosen by the keyboard, both ways round: typed in the other order and the order
// changed afterwards, and typed again with the order already chosen. The boxes, the reason line
// and the other order's caption show what the table says.
#include "decoder_cases.h"
#include "decoder_fixture.h"

namespace {

DecoderView Expected(const DecoderCase& decoderCase) {
    return DecoderView{decoderCase.signedText, decoderCase.unsignedText, decoderCase.hexText,
                       decoderCase.otherOrderText, decoderCase.reason};
}

}  // namespace

TEST_F(DecoderInputTest, ShowsWhatTheSharedTableSaysForEachEntryInEitherWayOfTypingIt) {
    const auto expectShown = [this](const DecoderCase& decoderCase, const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(Text(decoder_layout::Edit1), decoderCase.entry) << "typed whole";
        EXPECT_EQ(View(), Expected(decoderCase));
        EXPECT_EQ(Text(decoder_layout::Label7),
                  decoder_layout::RadioItems.at(1 - decoderCase.order).text)
            << "the other order's caption";
    };
    for (const DecoderCase& decoderCase : DecoderCases) {
        SCOPED_TRACE("entry \"" + Printable(decoderCase.entry) + "\", order " +
                     std::to_string(decoderCase.order));
        // Typed with the other order chosen (Tab into the entry selected its text, so typing
        // replaces it), then the order changed: Shift+Tab into the choice and an arrow key.
        ChooseOrder(1 - decoderCase.order);
        Type(decoderCase.entry);
        if (decoderCase.entry[0] == L'\0') {
            Press(VK_DELETE);
        }
        Press(VK_TAB, true);
        Press(decoderCase.order == 1 ? VK_DOWN : VK_UP);
        ASSERT_EQ(Form().ItemIndex(), decoderCase.order);
        expectShown(decoderCase, "typed, then the order changed");
        // Typed again over itself with the order already chosen: back into the entry by Tab,
        // which selects its text, a blank typed over it and then the entry.
        Press(VK_TAB);
        Type(L" ");
        Press(VK_BACK);
        Type(decoderCase.entry);
        expectShown(decoderCase, "the order chosen, then typed");
    }
}
