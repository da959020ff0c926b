// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Which handlers should have run, from the signals alone.

#include <QObject>
#include <QString>

#include "tform1.h"

namespace stress {

enum class Column { None, Opcode, Operand };

struct HandlerRuns {
    bool opcode = false;
    bool operand = false;
    Column last = Column::None;
    // textChanged signals that carried the text the entry already had.
    int unchangedTextSignals = 0;
};

// A QObject only to end its connections when it goes.
class HandlerTracker : public QObject {
public:
    explicit HandlerTracker(const TForm1& form);

    // The runs since the last call.
    HandlerRuns TakeStep();

private:
    void TextChanged(QString& seen, const QString& text, Column column);
    void Ran(Column column);

    QString parameter_;
    QString value_;
    HandlerRuns step_;
};

}  // namespace stress
