// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform1.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

#include "entry_text.h"
#include "kova/conversion.h"
#include "line_edit_guards.h"
#include "radio_group_focus.h"
#include "result_box.h"

TForm1::TForm1(QWidget* parent) : StoredLookWindow(parent) {
    setupUi(this);
    FinishStoredLook();
    Label1->hide();
    RadioGroup1Items->setId(RadioGroup1Write, kova::WriteMode);
    RadioGroup1Items->setId(RadioGroup1Read, kova::ReadMode);
    TabToCheckedItem(*RadioGroup1Items);
    move(StoredPosition);
    for (QLineEdit* box : {Edit2, Edit5, Edit8, Edit9}) {
        RefuseInputMethods(*box);
    }

    // Connected only now, so that building the window runs no conversion: the boxes keep their
    // stored texts until the first change.
    KeepCursorInText(*Edit1);
    KeepCursorInText(*Edit6);
    ConnectTextChange(*Edit1, *this, [this] { Edit1Change(); });
    ConnectTextChange(*Edit6, *this, [this] { Edit6Change(); });
    // A click on the item already selected toggles nothing, so it runs no conversion.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
        if (checked) {
            Edit1Change();
        }
    });
}

int TForm1::ItemIndex() const { return RadioGroup1Items->checkedId(); }

void TForm1::Edit1Change() {
    const kova::ConversionResult result =
        kova::ConvertOpcode(EntryText(Edit1->text()), ItemIndex());
    Label1->setVisible(result.tooBig);
    ShowResult(*Edit2, result.siemensText);
    ShowResult(*Edit5, result.deviceText);
}

void TForm1::Edit6Change() {
    const kova::ConversionResult result = kova::ConvertOperand(EntryText(Edit6->text()));
    Label1->setVisible(result.tooBig);
    ShowResult(*Edit8, result.deviceText);
    ShowResult(*Edit9, result.siemensText);
}
