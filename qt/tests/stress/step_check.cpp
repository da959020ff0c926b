// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "step_check.h"

#include <QtGlobal>

#include "kova/conversion.h"

namespace stress {

namespace {

// Counted in UTF-16 units as QString::size does, so a character outside the basic plane takes two.
constexpr qsizetype EntryMaxLength = 11;

}  // namespace

// Returns the first fault found, or nullopt if the step was right. The entries are checked first
// because the expected results below are computed from them.
std::optional<QString> FindFault(const Entries& before, const Outputs& unrun, const Entries& after,
                                 const Outputs& shown, const HandlerRuns& runs) {
    for (const QString* entry : {&after.parameter, &after.value}) {
        if (entry->size() > EntryMaxLength) {
            return QStringLiteral("an entry holds %1 units: %2")
                .arg(entry->size())
                .arg(Shown(*entry));
        }
    }
    // A cursor past the end makes the next insertion pad the text with blanks.
    if (after.parameterCursor > after.parameter.size() || after.valueCursor > after.value.size()) {
        return QStringLiteral("a cursor stands past the end of its entry");
    }
    // Cursor positions are left out of this comparison, so a step that only moves a cursor must
    // run no handler.
    if (SameTextsAndChoice(after, before) && (runs.opcode || runs.operand)) {
        return QStringLiteral("texts and choice stayed, yet a change was signalled");
    }
    const kova::ConversionResult opcode = CoreOpcode(after);
    const kova::ConversionResult operand = CoreOperand(after);
    // A column whose handler ran must show the core's result for the texts after the step; "100"
    // with Write gives "64 80 00 00" and "80 64 00 00". A column whose handler did not run must
    // still show what unrun holds.
    const BoxPair expectedOpcode = runs.opcode ? BoxesOf(opcode) : unrun.opcode;
    if (shown.opcode != expectedOpcode) {
        return QStringLiteral("opcode boxes (Edit5, Edit2) show %1, expected %2 (handler %3)")
            .arg(Shown(shown.opcode), Shown(expectedOpcode), runs.opcode ? "ran" : "did not run");
    }
    const BoxPair expectedOperand = runs.operand ? BoxesOf(operand) : unrun.operand;
    if (shown.operand != expectedOperand) {
        return QStringLiteral("operand boxes (Edit8, Edit9) show %1, expected %2 (handler %3)")
            .arg(Shown(shown.operand), Shown(expectedOperand),
                 runs.operand ? "ran" : "did not run");
    }
    // Both columns share one warning, so the handler that ran last decides it. If the operand
    // handler ran after the opcode one, a parameter that is too big no longer counts; if neither
    // ran, the warning must be as unrun has it.
    const bool expectedWarning = runs.last == Column::Opcode    ? opcode.tooBig
                                 : runs.last == Column::Operand ? operand.tooBig
                                                                : unrun.warning;
    if (shown.warning != expectedWarning) {
        return QStringLiteral("the warning is %1, expected %2 (last handler: %3)")
            .arg(shown.warning ? "shown" : "hidden", expectedWarning ? "shown" : "hidden",
                 runs.last == Column::Opcode    ? "opcode"
                 : runs.last == Column::Operand ? "operand"
                                                : "none");
    }
    return std::nullopt;
}

}  // namespace stress
