// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Drives the decoder window as a user does, with key and mouse events, and checks what the boxes,
// the reason line and the other order's caption show after each step. The entries and what they
// must show come from the shared table testing/decoder_cases.json; each entry is also read in
// the order its row does not name, with the results worked out here from the row's own value.
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <memory>
#include <vector>

#include "tform2.h"
#include "user_edits.h"
#include "widget_test_main.h"
#include "window_system.h"

namespace {

struct Shown {
    QString signedText;
    QString unsignedText;
    QString hexText;
    QString otherText;
    QString reason;

    friend bool operator==(const Shown&, const Shown&) = default;
};

struct Case {
    QString entry;
    QString order;  // "device" or "Siemens"
    Shown shown;
};

std::vector<Case> LoadCases() {
    QFile file(QStringLiteral(KOVA_DECODER_CASES));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", KOVA_DECODER_CASES);
    }
    std::vector<Case> cases;
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).object()["cases"].toArray();
    for (const auto& value : rows) {
        const QJsonObject row = value.toObject();
        cases.push_back(
            {row["entry"].toString(),
             row["order"].toString(),
             {row["signed"].toString(), row["unsigned"].toString(), row["hex"].toString(),
              row["other"].toString(), row["reason"].toString()}});
    }
    if (cases.empty()) {
        qFatal("no cases in %s", KOVA_DECODER_CASES);
    }
    return cases;
}

// What the same entry shows in the other order. The typed bytes stay where they are and are
// read as the other order's bus bytes, which swaps the two bytes of each 16-bit word of the
// value; the bytes in the order not typed are then the typed ones swapped the same way, which is
// what the last box showed before. A reason does not depend on the order.
Shown InTheOtherOrder(const Shown& shown) {
    if (shown.unsignedText.isEmpty()) {
        return shown;
    }
    const auto value = static_cast<std::uint32_t>(shown.unsignedText.toULongLong());
    const std::uint32_t swapped = ((value & 0x00FF00FFU) << 8U) | ((value >> 8U) & 0x00FF00FFU);
    return {QString::number(static_cast<std::int32_t>(swapped)), QString::number(swapped),
            QStringLiteral("$%1").arg(swapped, 8, 16, QLatin1Char('0')).toUpper(), shown.otherText,
            QString()};
}

QString Other(const QString& order) {
    return order == QLatin1String("device") ? QStringLiteral("Siemens") : QStringLiteral("device");
}

}  // namespace

class TForm2BehaviourTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form;

    QRadioButton* Button(const QString& order) const {
        return order == QLatin1String("device") ? form->RadioGroup1Device
                                                : form->RadioGroup1Siemens;
    }

    Shown ShownNow() const {
        return {form->Edit2->text(), form->Edit3->text(), form->Edit4->text(), form->Edit5->text(),
                form->Label2->text()};
    }

    // Everything the window shows for an entry in an order, with a message naming both.
    void Expect(const QString& entry, const QString& order, const Shown& wanted) const {
        const QString where = QStringLiteral("\"%1\" in %2 order").arg(entry, order);
        QCOMPARE(form->Edit1->text(), entry);
        QVERIFY2(Button(order)->isChecked(), qPrintable(where));
        const Shown shown = ShownNow();
        QVERIFY2(shown == wanted,
                 qPrintable(QStringLiteral("%1 shows %2 | %3 | %4 | %5 | \"%6\", expected %7 | %8 "
                                           "| %9 | %10 | \"%11\"")
                                .arg(where, shown.signedText, shown.unsignedText, shown.hexText,
                                     shown.otherText, shown.reason, wanted.signedText,
                                     wanted.unsignedText, wanted.hexText)
                                .arg(wanted.otherText, wanted.reason)));
        // A screen reader hears the reason as the entry's description.
        QCOMPARE(form->Edit1->accessibleDescription(), wanted.reason);
        QCOMPARE(form->Label7->text(), Button(Other(order))->text());
        // Labels size themselves to their captions.
        QCOMPARE(form->Label2->width(),
                 form->Label2->fontMetrics().horizontalAdvance(shown.reason));
        QCOMPARE(form->Label7->width(),
                 form->Label7->fontMetrics().horizontalAdvance(form->Label7->text()));
        for (QLineEdit* box : {form->Edit2, form->Edit3, form->Edit4, form->Edit5}) {
            QCOMPARE(box->cursorPosition(), 0);
        }
    }

private slots:
    void init() {
        form = std::make_unique<TForm2>();
        QVERIFY(ShowAndWaitUntilExposed(*form));
    }

    void cleanup() { form.reset(); }

    void startsEmptyWithDeviceOrderAndDecodesNothing() {
        QCOMPARE(ShownNow(), Shown{});
        QCOMPARE(form->Edit1->text(), QString());
        QVERIFY(form->RadioGroup1Device->isChecked());
        QCOMPARE(form->Label7->text(), QStringLiteral("bytes 8 7 10 9"));
        QCOMPARE(form->Edit1->accessibleDescription(), QString());
    }

    void theSharedTableInBothOrders() {
        for (const Case& row : LoadCases()) {
            QTest::mouseClick(Button(row.order), Qt::LeftButton);
            Retype(form->Edit1, row.entry);
            Expect(row.entry, row.order, row.shown);
            // The order changed alone decodes the same entry again.
            QTest::mouseClick(Button(Other(row.order)), Qt::LeftButton);
            Expect(row.entry, Other(row.order), InTheOtherOrder(row.shown));
        }
    }

    void aWrongEntryShowsNoValueOnlyItsReason() {
        Retype(form->Edit1, QStringLiteral("A0 86 01 00"));
        QCOMPARE(form->Edit2->text(), QStringLiteral("100000"));
        QTest::keyClick(form->Edit1, Qt::Key_A);
        QCOMPARE(ShownNow(),
                 (Shown{{}, {}, {}, {}, QStringLiteral("8 hex digits needed, 9 found")}));
        QTest::keyClick(form->Edit1, Qt::Key_Backspace);
        QCOMPARE(form->Label2->text(), QString());
        QCOMPARE(form->Edit3->text(), QStringLiteral("100000"));
        QCOMPARE(form->Edit1->accessibleDescription(), QString());
        QCOMPARE(form->Label2->width(), 0);
    }

    void longEntriesArriveWholeAndGetTheirReason() {
        const QString entry = QStringLiteral("  A0 86 01 00 A0 86 01 00 A0 86 01 00  ");
        Retype(form->Edit1, entry);
        QCOMPARE(form->Edit1->text(), entry);
        QCOMPARE(form->Label2->text(), QStringLiteral("8 hex digits needed, 24 found"));
    }

    void pastedEntriesArriveWhole() {
        KOVA_SKIP_ON_SEATLESS_WAYLAND(ClipboardHolds(QStringLiteral("probe")),
                                      "it keeps no clipboard");
        const QString entry = QStringLiteral("86 A0 00 01 and a note about it");
        Paste(form->Edit1, entry);
        QCOMPARE(form->Edit1->text(), entry);
        QCOMPARE(form->Label2->text(), QStringLiteral("\"n\" at position 14 is not a hex digit"));
    }

    void clickingTheCheckedItemDecodesNothing() {
        Retype(form->Edit1, QStringLiteral("86 A0 00 01"));
        form->Edit2->setText(QStringLiteral("marker"));
        QTest::mouseClick(form->RadioGroup1Device, Qt::LeftButton);
        QCOMPARE(form->Edit2->text(), QStringLiteral("marker"));
        QTest::mouseClick(form->RadioGroup1Siemens, Qt::LeftButton);
        QCOMPARE(form->Edit2->text(), QStringLiteral("100000"));
    }

    void typingOverASelectionWithTheSameTextDecodesNothing() {
        Retype(form->Edit1, QStringLiteral("A0 86 01 00"));
        form->Edit2->setText(QStringLiteral("marker"));
        form->Edit1->setSelection(0, 1);
        QTest::keyClicks(form->Edit1, QStringLiteral("A"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("A0 86 01 00"));
        QCOMPARE(form->Edit2->text(), QStringLiteral("marker"));
    }

    void eachChangeDecodesOnce() {
        QSignalSpy hexChanges(form->Edit4, &QLineEdit::textChanged);
        QSignalSpy entryChanges(form->Edit1, &QLineEdit::textChanged);
        Retype(form->Edit1, QStringLiteral("12345678"));
        QCOMPARE(entryChanges.count(), 8);
        QCOMPARE(hexChanges.count(), 1);  // only the eighth digit gives a value
        QCOMPARE(form->Edit4->text(), QStringLiteral("$78563412"));
    }

    void arrowKeysMoveTheOrderAndDecode() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        Retype(form->Edit1, QStringLiteral("86 A0 00 01"));
        form->RadioGroup1Device->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->RadioGroup1Device, Qt::Key_Down);
        QVERIFY(form->RadioGroup1Siemens->isChecked());
        QCOMPARE(form->Order(), kova::ByteOrder::Siemens);
        QCOMPARE(form->Edit3->text(), QStringLiteral("100000"));
        QCOMPARE(form->Label7->text(), QStringLiteral("bytes 7 8 9 10"));
        QTest::keyClick(form->focusWidget(), Qt::Key_Up);
        QVERIFY(form->RadioGroup1Device->isChecked());
        QCOMPARE(form->Edit3->text(), QStringLiteral("16818310"));
        QCOMPARE(form->Label7->text(), QStringLiteral("bytes 8 7 10 9"));
    }

    void theResultBoxesTakeNoInput() {
        Retype(form->Edit1, QStringLiteral("A0 86 01 00"));
        for (QLineEdit* box : {form->Edit2, form->Edit3, form->Edit4, form->Edit5}) {
            const QString before = box->text();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("12"));
            QTest::keyClick(box, Qt::Key_Backspace);
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("99"));
            QApplication::sendEvent(box, &commit);
            QCOMPARE(box->text(), before);
        }
    }
};

KOVA_WIDGET_TEST_MAIN(TForm2BehaviourTest)
#include "tform2_behaviour_test.moc"
