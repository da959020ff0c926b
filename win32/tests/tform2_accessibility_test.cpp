// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window's accessible names: the entry, the four boxes and the choice carry the
// names of the stored layout, and the reason line is a polite live region, all set through
// Dynamic Annotation and read back through MSAA as a screen reader does. Wine does not implement
// the annotation service; there the check reports the difference instead of asserting Wine's
// behaviour. That the window raises the live-region event is checked with the behaviour.
#include <vector>

#include "accessible_names.h"
#include "com_apartment.h"
#include "decoder_fixture.h"
#include "form_checks.h"

TEST_F(DecoderInputTest, TheEntryBoxesAndChoiceCarryTheirNamesAndTheReasonLineIsLive) {
    const win32::ComApartment com;
    std::vector<win32::AccessibleName> names;
    for (std::size_t index = 0; index < decoder_layout::Controls.size(); ++index) {
        const wchar_t* name = decoder_layout::Controls.at(index).accessibleName;
        if (name[0] != L'\0') {
            names.push_back({Control(static_cast<int>(index)), name});
        }
    }
    ASSERT_EQ(names.size(), 6U) << "the entry, four boxes and the choice";
    const std::vector<HWND> live{Control(decoder_layout::Label2)};
    const int set = win32::SetAccessibleNames(names, live);
    if (set == 0 && UnderWine()) {
        GTEST_SKIP() << "Wine difference: IAccPropServices::SetHwndPropStr and SetHwndProp "
                        "return E_NOTIMPL, so the names and the live setting cannot be set or "
                        "read back here";
    }
    EXPECT_EQ(set, static_cast<int>(names.size() + live.size()));
    for (const win32::AccessibleName& entry : names) {
        EXPECT_EQ(AccessibleNameOf(entry.control), entry.name);
    }
    // The reason line is named by what it says.
    Retype(L"A0 86 01");
    EXPECT_EQ(AccessibleNameOf(Control(decoder_layout::Label2)), L"8 hex digits needed, 6 found");
}
