// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "handler_tracker.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <utility>

namespace stress {

// Derives from the form's signals which handlers a step must have run: text changes in Edit1 and
// moves of the choice count for the Opcode column, text changes in Edit6 for Operand. Runs gather
// until TakeStep hands them over and starts afresh.
HandlerTracker::HandlerTracker(const TForm1& form)
    : parameter_(form.Edit1->text()), value_(form.Edit6->text()) {
    connect(form.Edit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { TextChanged(parameter_, text, Column::Opcode); });
    connect(form.Edit6, &QLineEdit::textChanged, this,
            [this](const QString& text) { TextChanged(value_, text, Column::Operand); });
    connect(form.RadioGroup1Items, &QButtonGroup::idToggled, this,
            [this](int /*id*/, bool checked) {
                // An exclusive group signals the button going off as well as the one going on; the
                // checked one alone counts.
                if (checked) {
                    Ran(Column::Opcode);
                }
            });
}

HandlerRuns HandlerTracker::TakeStep() { return std::exchange(step_, HandlerRuns{}); }

void HandlerTracker::TextChanged(QString& seen, const QString& text, Column column) {
    if (text == seen) {
        ++step_.unchangedTextSignals;
        return;
    }
    seen = text;
    Ran(column);
}

void HandlerTracker::Ran(Column column) {
    (column == Column::Opcode ? step_.opcode : step_.operand) = true;
    step_.last = column;
}

}  // namespace stress
