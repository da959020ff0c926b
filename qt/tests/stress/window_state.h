// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// What the window shows, and what the core says it should show.

#include <QString>

#include "kova/conversion.h"
#include "replay.h"
#include "tform1.h"

namespace stress {

struct BoxPair {
    QString device;
    QString siemens;

    friend bool operator==(const BoxPair&, const BoxPair&) = default;
};

struct Outputs {
    BoxPair opcode;   // Edit5, Edit2
    BoxPair operand;  // Edit8, Edit9
    bool warning;
};

struct Entries {
    QString parameter;  // Edit1
    QString value;      // Edit6
    int choice;
    int parameterCursor;
    int valueCursor;
};

bool SameTextsAndChoice(const Entries& one, const Entries& other);

inline const BoxPair StartOpcodeBoxes{QStringLiteral("00 80"), QStringLiteral("80 00")};
inline const BoxPair StartOperandBoxes{QStringLiteral("0"), QStringLiteral("0")};
// Texts no conversion gives: a handler that runs overwrites them.
inline const BoxPair OpcodeMarkers{QStringLiteral("marker 5"), QStringLiteral("marker 2")};
inline const BoxPair OperandMarkers{QStringLiteral("marker 8"), QStringLiteral("marker 9")};

// Told from the buttons rather than from TForm1::ItemIndex, so the expectation does not lean on
// the code under test.
int CheckedChoice(const TForm1& form);

Entries ReadEntries(const TForm1& form);
Outputs ReadOutputs(const TForm1& form);
void WriteOutputs(TForm1& form, const Outputs& outputs);

BoxPair BoxesOf(const kova::ConversionResult& result);
kova::ConversionResult CoreOpcode(const Entries& entries);
kova::ConversionResult CoreOperand(const Entries& entries);

// Printable forms of what the window shows, beside the one of any text (replay.h).
QString Shown(const BoxPair& boxes);
QString Shown(const Entries& entries);

}  // namespace stress
