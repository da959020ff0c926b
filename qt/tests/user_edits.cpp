// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "user_edits.h"

#include <QApplication>
#include <QChar>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

// Edits an entry through key events: Retype and Paste focus it and select everything first, so the
// keys that Type or ctrl+V sends next replace the old text.
void Type(QLineEdit* edit, const QString& text) {
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(character));
        } else {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // Typing an empty text would send no key and leave the old text in place, so Delete removes
    // the selection instead.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        Type(edit, text);
    }
}

void Paste(QLineEdit* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}
