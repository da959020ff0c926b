// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "window_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "entry_text.h"

namespace stress {

namespace {

// The size is passed along, so each byte becomes one character and a zero byte would not end the
// text early.
QString FromCore(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool SameTextsAndChoice(const Entries& one, const Entries& other) {
    return one.parameter == other.parameter && one.value == other.value &&
           one.choice == other.choice;
}

// Gives -1 when neither button is checked, and CoreOpcode hands that on as the choice like any
// other value.
int CheckedChoice(const TForm1& form) {
    if (form.RadioGroup1Write->isChecked()) {
        return kova::WriteMode;
    }
    if (form.RadioGroup1Read->isChecked()) {
        return kova::ReadMode;
    }
    return -1;
}

// The values follow the field order of Entries. The choice and both cursors are ints, so swapping
// them would still compile.
Entries ReadEntries(const TForm1& form) {
    return {form.Edit1->text(), form.Edit6->text(), CheckedChoice(form),
            form.Edit1->cursorPosition(), form.Edit6->cursorPosition()};
}

// In each pair the device box comes first, hence Edit5 before Edit2. isHidden() reads the label's
// own state, so the result holds even while the window itself is not on screen.
Outputs ReadOutputs(const TForm1& form) {
    return {{form.Edit5->text(), form.Edit2->text()},
            {form.Edit8->text(), form.Edit9->text()},
            !form.Label1->isHidden()};
}

// Touches only the boxes and the warning, never Edit1 or Edit6, so markers can be put in place
// without changing what the user entered.
void WriteOutputs(TForm1& form, const Outputs& outputs) {
    form.Edit5->setText(outputs.opcode.device);
    form.Edit2->setText(outputs.opcode.siemens);
    form.Edit8->setText(outputs.operand.device);
    form.Edit9->setText(outputs.operand.siemens);
    form.Label1->setVisible(outputs.warning);
}

BoxPair BoxesOf(const kova::ConversionResult& result) {
    return {FromCore(result.deviceText), FromCore(result.siemensText)};
}

kova::ConversionResult CoreOpcode(const Entries& entries) {
    return kova::ConvertOpcode(EntryText(entries.parameter), entries.choice);
}

// Takes no choice: switching between Write and Read cannot change the operand expected.
kova::ConversionResult CoreOperand(const Entries& entries) {
    return kova::ConvertOperand(EntryText(entries.value));
}

// One arg() call with both texts fills the places in a single pass, so a "%2" inside the first
// text is not taken for a place.
QString Shown(const BoxPair& boxes) {
    return QStringLiteral("{%1, %2}").arg(Shown(boxes.device), Shown(boxes.siemens));
}

QString Shown(const Entries& entries) {
    return QStringLiteral("Edit1 %1 (cursor %2), Edit6 %3 (cursor %4), choice %5")
        .arg(Shown(entries.parameter))
        .arg(entries.parameterCursor)
        .arg(Shown(entries.value))
        .arg(entries.valueCursor)
        .arg(entries.choice);
}

}  // namespace stress
