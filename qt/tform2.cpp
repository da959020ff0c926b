// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform2.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "close_on_escape.h"
#include "entry_text.h"
#include "kova/decoding.h"
#include "line_edit_guards.h"
#include "radio_group_focus.h"
#include "result_box.h"
#include "window_font.h"

TForm2::TForm2(QWidget* parent) : StoredLookWindow(parent) {
    setupUi(this);
    FinishStoredLook();
    RadioGroup1Items->setId(RadioGroup1Device, static_cast<int>(kova::ByteOrder::Device));
    RadioGroup1Items->setId(RadioGroup1Siemens, static_cast<int>(kova::ByteOrder::Siemens));
    TabToCheckedItem(*RadioGroup1Items);
    move(StoredPosition);
    CloseOnEscape(*this);
    for (QLineEdit* box : {Edit2, Edit3, Edit4, Edit5}) {
        RefuseInputMethods(*box);
    }

    // Connected only now, so that building the window decodes nothing: every box starts empty.
    KeepCursorInText(*Edit1);
    ConnectTextChange(*Edit1, *this, [this] { Edit1Change(); });
    // A click on the item already selected toggles nothing, so it decodes nothing.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
        if (checked) {
            Edit1Change();
        }
    });
}

kova::ByteOrder TForm2::Order() const {
    return RadioGroup1Siemens->isChecked() ? kova::ByteOrder::Siemens : kova::ByteOrder::Device;
}

void TForm2::Edit1Change() {
    const kova::ByteOrder order = Order();
    const kova::DecodingResult result = kova::DecodeOperand(Utf8EntryText(Edit1->text()), order);
    ShowResult(*Edit2, result.signedText);
    ShowResult(*Edit3, result.unsignedText);
    ShowResult(*Edit4, result.hexText);
    ShowResult(*Edit5, result.otherOrderText);
    ShowReason(
        QString::fromLatin1(result.reason.data(), static_cast<qsizetype>(result.reason.size())));
    // The other order's caption names the bytes in the last box.
    const QRadioButton* other = kova::OtherOrder(order) == kova::ByteOrder::Siemens
                                    ? RadioGroup1Siemens
                                    : RadioGroup1Device;
    if (Label7->text() != other->text()) {
        Label7->setText(other->text());
        SizeLabelToCaption(*Label7);
    }
}

void TForm2::ShowReason(const QString& reason) {
    if (Label2->text() == reason) {
        return;
    }
    Label2->setText(reason);
    SizeLabelToCaption(*Label2);
    // Screen readers learn of a new reason through the entry's description: it is read with the
    // entry, and Orca speaks a change of it while the entry has the focus, as the user types.
    // The toolkit's accessibility bridge (Qt 6.4) has no way to mark the line a live region.
    Edit1->setAccessibleDescription(reason);
}
