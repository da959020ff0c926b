// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform1.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "entry_text.h"
#include "kova/conversion.h"
#include "line_edit_guards.h"
#include "stored_look.h"
#include "window_font.h"
#include "window_icon.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // Font and palette first, so that each control starts with them.
    UseWindowFont(*this);
    UseStoredPalette(*this);
    setupUi(this);
    UseStoredStyle(*this);
    SizeLabelsToCaptions();
    Label1->hide();
    RadioGroup1Items->setId(RadioGroup1Write, kova::WriteMode);
    RadioGroup1Items->setId(RadioGroup1Read, kova::ReadMode);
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

void TForm1::changeEvent(QEvent* event) {
    // The stored layout gives the window its font in points before it builds the controls; the
    // window font replaces it at once, so no control is laid out in a font it does not keep.
    if (event->type() == QEvent::FontChange) {
        UseWindowFont(*this);
    }
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The icon goes to the window system once the window is up, from the message loop: on X11
    // each of its sizes is converted and sent before a window that has it is mapped, and the
    // window manager takes an icon set later as it takes any change of it.
    if (!iconRequested_) {
        iconRequested_ = true;
        QMetaObject::invokeMethod(
            this, [this] { setWindowIcon(ProgramIcon()); }, Qt::QueuedConnection);
    }
}

int TForm1::ItemIndex() const { return RadioGroup1Items->checkedId(); }

void TForm1::Edit1Change() {
    const kova::ConversionResult result =
        kova::ConvertOpcode(EntryText(Edit1->text()), ItemIndex());
    Label1->setVisible(result.tooBig);
    ShowResult(Edit2, result.siemensText);
    ShowResult(Edit5, result.deviceText);
}

void TForm1::Edit6Change() {
    const kova::ConversionResult result = kova::ConvertOperand(EntryText(Edit6->text()));
    Label1->setVisible(result.tooBig);
    ShowResult(Edit8, result.deviceText);
    ShowResult(Edit9, result.siemensText);
}

void TForm1::SizeLabelsToCaptions() {
    for (QLabel* label : findChildren<QLabel*>()) {
        SizeLabelToCaption(*label);
    }
}

void TForm1::ShowResult(QLineEdit* box, std::string_view text) {
    box->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // setText leaves the cursor at the end, which would scroll the narrow opcode boxes to the
    // upper bytes; the opcode bytes are the first pair, so show the start.
    box->setCursorPosition(0);
}
