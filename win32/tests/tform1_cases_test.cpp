// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Every entry of the shared table of window cases, pasted into its entry (with its choice for
// the parameter number): the boxes and the warning show what the table says.
#include "window_cases.h"
#include "window_fixture.h"

namespace {

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t unit : text) {
        narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return narrow;
}

}  // namespace

TEST_F(WindowTest, ShowsWhatTheSharedTableSaysForEachEntry) {
    for (const WindowCase& windowCase : WindowCases) {
        SCOPED_TRACE("entry \"" + Narrow(windowCase.entry) + "\"");
        // Another text first, so that pasting the entry is a change.
        const wchar_t* before = std::wstring_view(windowCase.entry) == L"1" ? L"2" : L"1";
        if (windowCase.opcode) {
            ClickRadioItem(windowCase.mode);
            Paste(layout::Edit1, before);
            Paste(layout::Edit1, windowCase.entry);
            EXPECT_EQ(Text(layout::Edit1), windowCase.entry);
            ExpectOpcodeBoxes(windowCase.device, windowCase.siemens);
        } else {
            Paste(layout::Edit6, before);
            Paste(layout::Edit6, windowCase.entry);
            EXPECT_EQ(Text(layout::Edit6), windowCase.entry);
            ExpectOperandBoxes(windowCase.device, windowCase.siemens);
        }
        EXPECT_EQ(IsShown(layout::Label1), windowCase.tooBig);
    }
}
