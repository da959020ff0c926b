// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "radio_group_focus.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Only the checked item takes the focus by Tab; the others by a click or an arrow key.
void FollowCheckedItem(const QButtonGroup& group) {
    for (QAbstractButton* item : group.buttons()) {
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

void TabToCheckedItem(QButtonGroup& group) {
    FollowCheckedItem(group);
    QObject::connect(&group, &QButtonGroup::idToggled, &group,
                     [&group](int /*id*/, bool /*checked*/) { FollowCheckedItem(group); });
}
