// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The accessible names: every entry, result box, the choice and the memo carry the name of the
// stored layout, set through Dynamic Annotation and read back through MSAA as a screen reader
// does. Wine does not implement the annotation service; there the check reports the difference
// instead of asserting Wine's behaviour.
#include <vector>

#include "accessible_names.h"
#include "com_apartment.h"
#include "form_checks.h"
#include "window_fixture.h"

TEST_F(WindowTest, EntriesBoxesAndTheChoiceCarryTheirAccessibleNames) {
    const win32::ComApartment com;
    std::vector<win32::AccessibleName> names;
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        const wchar_t* name = layout::Controls.at(index).accessibleName;
        if (name[0] != L'\0') {
            names.push_back({Control(static_cast<int>(index)), name});
        }
    }
    ASSERT_EQ(names.size(), 8U) << "six edits, the choice and the memo";
    const int set = win32::SetAccessibleNames(names);
    if (set == 0 && UnderWine()) {
        GTEST_SKIP() << "Wine difference: IAccPropServices::SetHwndPropStr returns E_NOTIMPL, so "
                        "the names cannot be set or read back here";
    }
    EXPECT_EQ(set, static_cast<int>(names.size()));
    for (const win32::AccessibleName& entry : names) {
        EXPECT_EQ(AccessibleNameOf(entry.control), entry.name);
    }
}
