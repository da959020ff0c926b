// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

class QButtonGroup;

// Tab enters a group of radio buttons at its checked item, as on Windows and as screen readers
// expect of a radio group; the arrow keys still move between the items. Qt's own Tab stops at
// the group's first item, whichever is checked, where Space would then change the choice.
void TabToCheckedItem(QButtonGroup& group);
