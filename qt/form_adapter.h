// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "kova/window/form_behaviour.h"

class QButtonGroup;
class QLineEdit;
class QWidget;

// Ties a window built from its stored layout to its portable behaviour, which decides what the
// controls show: on every notification of an entry or of the choice it reads their texts and
// the selected item, hands them over, and writes back what the behaviour returns. Nothing of
// which box shows what is known here; only how a Qt control shows it:
// - an edit shows its new text from the start (setText leaves the cursor at the end, which would
//   scroll a box narrower than its text to the end of it);
// - a label takes its new caption, if it differs, and is sized to it; a label the stored layout
//   marks "announced" also becomes the description of the window's entries, which screen readers
//   read with the entry and Orca speaks as it changes while the user types (Qt 6.4's
//   accessibility bridge cannot mark a line a live region);
// - a control the stored layout marks "hiddenAtStart" is hidden until a change shows it.
// The choice's items are numbered in their stored order, so the selected one is the index the
// behaviour reads.
class FormAdapter : public QObject {
public:
    // Prepares the controls and connects them; nothing is converted until the first change.
    // The window owns the adapter, and the adapter the behaviour.
    FormAdapter(QWidget& window, QButtonGroup& choice,
                std::unique_ptr<kova::window::FormBehaviour> behaviour);

    // What the controls hold now, as the behaviour reads it.
    [[nodiscard]] kova::window::Inputs Inputs() const;
    void Apply(const kova::window::Changes& changes) const;

private:
    void Changed() const;

    QButtonGroup& choice_;
    std::unique_ptr<kova::window::FormBehaviour> behaviour_;
    // In the order of the behaviour's entries.
    std::vector<QLineEdit*> entries_;
    // Every control of the window by its name in the stored layout.
    QHash<QString, QWidget*> controls_;
};
