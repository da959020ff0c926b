// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Drives the window as a user does, with key and mouse events, and checks what the boxes and
// the warning show after each step.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "tform1.h"
#include "user_edits.h"
#include "widget_test_main.h"
#include "window_system.h"

class TForm1BehaviourTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    void ExpectOpcodeBoxes(const char* device, const char* siemens) const {
        QCOMPARE(form->Edit5->text(), QString::fromLatin1(device));
        QCOMPARE(form->Edit2->text(), QString::fromLatin1(siemens));
    }

    void ExpectOperandBoxes(const char* device, const char* siemens) const {
        QCOMPARE(form->Edit8->text(), QString::fromLatin1(device));
        QCOMPARE(form->Edit9->text(), QString::fromLatin1(siemens));
    }

private slots:
    void init() {
        form = std::make_unique<TForm1>();
        QVERIFY(ShowAndWaitUntilExposed(*form));
    }

    void cleanup() { form.reset(); }

    void startsWithTheStoredTextsAndRunsNoConversion() {
        ExpectOpcodeBoxes("00 80", "80 00");
        ExpectOperandBoxes("0", "0");
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(form->Edit6->text(), QStringLiteral("0"));
        QVERIFY(form->RadioGroup1Write->isChecked());
        QCOMPARE(form->ItemIndex(), 0);
        QVERIFY(form->Label1->isHidden());
    }

    void firstChangeOfTheParameterNumberShowsAllFourBytes() {
        form->Edit1->setFocus();
        form->Edit1->end(false);
        QTest::keyClick(form->Edit1, Qt::Key_Backspace);
        ExpectOpcodeBoxes("00 80 00 00", "80 00 00 00");
        QTest::keyClick(form->Edit1, Qt::Key_0);
        QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
        ExpectOpcodeBoxes("00 80 00 00", "80 00 00 00");
        ExpectOperandBoxes("0", "0");
    }

    void resultBoxesShowTheStartOfTheirText() {
        Retype(form->Edit1, QStringLiteral("100"));
        ExpectOpcodeBoxes("64 80 00 00", "80 64 00 00");
        Retype(form->Edit6, QStringLiteral("100000"));
        for (QLineEdit* box : {form->Edit2, form->Edit5, form->Edit8, form->Edit9}) {
            QCOMPARE(box->cursorPosition(), 0);
        }
        // The narrow boxes are wide enough for the opcode pair at their left.
        const QFontMetrics metrics(form->Edit5->font());
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("64 80")) <
                form->Edit5->contentsRect().width());
    }

    void selectingReadConvertsAgainAndLeavesTheOperand() {
        QTest::mouseClick(form->RadioGroup1Read, Qt::LeftButton);
        QCOMPARE(form->ItemIndex(), 1);
        ExpectOpcodeBoxes("00 B0 00 00", "B0 00 00 00");
        ExpectOperandBoxes("0", "0");
        QTest::mouseClick(form->RadioGroup1Write, Qt::LeftButton);
        ExpectOpcodeBoxes("00 80 00 00", "80 00 00 00");
    }

    void arrowKeysMoveTheChoiceAndConvert() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        form->RadioGroup1Write->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->RadioGroup1Write, Qt::Key_Down);
        QVERIFY(form->RadioGroup1Read->isChecked());
        ExpectOpcodeBoxes("00 B0 00 00", "B0 00 00 00");
        QTest::keyClick(form->focusWidget(), Qt::Key_Up);
        QVERIFY(form->RadioGroup1Write->isChecked());
        ExpectOpcodeBoxes("00 80 00 00", "80 00 00 00");
    }

    void clickingTheSelectedItemRunsNoConversion() {
        QTest::mouseClick(form->RadioGroup1Write, Qt::LeftButton);
        QVERIFY(form->RadioGroup1Write->isChecked());
        ExpectOpcodeBoxes("00 80", "80 00");

        QTest::mouseClick(form->RadioGroup1Read, Qt::LeftButton);
        form->Edit2->setText(QStringLiteral("marker"));
        QTest::mouseClick(form->RadioGroup1Read, Qt::LeftButton);
        QCOMPARE(form->Edit2->text(), QStringLiteral("marker"));
    }

    void eachColumnLeavesTheOtherAlone() {
        Retype(form->Edit6, QStringLiteral("$12345678"));
        ExpectOperandBoxes("78 56 34 12", "56 78 12 34");
        ExpectOpcodeBoxes("00 80", "80 00");
        Retype(form->Edit1, QStringLiteral("1"));
        ExpectOpcodeBoxes("01 80 00 00", "80 01 00 00");
        ExpectOperandBoxes("78 56 34 12", "56 78 12 34");
        QCOMPARE(form->Edit6->text(), QStringLiteral("$12345678"));
    }

    void theHandlerThatRanLastDecidesTheWarning() {
        Retype(form->Edit1, QStringLiteral("9999999999"));
        QVERIFY(form->Label1->isVisible());
        ExpectOpcodeBoxes("FF 49 9B 3B", "49 FF 3B 9B");
        Retype(form->Edit6, QStringLiteral("5"));
        QVERIFY(form->Label1->isHidden());
        ExpectOperandBoxes("05 00 00 00", "00 05 00 00");
        QTest::mouseClick(form->RadioGroup1Read, Qt::LeftButton);
        QVERIFY(form->Label1->isVisible());
        Retype(form->Edit6, QStringLiteral("2147483648"));
        QVERIFY(form->Label1->isVisible());
    }

    void clearingTheParameterNumberConvertsZero() {
        Retype(form->Edit1, QStringLiteral("9999999999"));
        QVERIFY(form->Label1->isVisible());
        Retype(form->Edit1, QString());
        QCOMPARE(form->Edit1->text(), QString());
        QVERIFY(form->Label1->isHidden());
        ExpectOpcodeBoxes("00 80 00 00", "80 00 00 00");
    }

    void entriesTakeAtMostElevenCharactersTypedOrPasted() {
        KOVA_SKIP_ON_SEATLESS_WAYLAND(ClipboardHolds(QStringLiteral("probe")),
                                      "it keeps no clipboard");
        Retype(form->Edit1, QStringLiteral("123456789012345"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("12345678901"));
        QVERIFY(form->Label1->isVisible());  // stopped at position 11

        Paste(form->Edit6, QStringLiteral("  -2147483649999"));
        QCOMPARE(form->Edit6->text(), QStringLiteral("  -21474836"));
        ExpectOperandBoxes("EC 51 B8 FE", "51 EC FE B8");  // -21474836
    }

    void charactersWithoutALatin1FormStopTheReading() {
        KOVA_SKIP_ON_SEATLESS_WAYLAND(ClipboardHolds(QStringLiteral("probe")),
                                      "it keeps no clipboard");
        Paste(form->Edit6, QStringLiteral("1\u20AC2"));  // euro sign
        QCOMPARE(form->Edit6->text(), QStringLiteral("1\u20AC2"));
        ExpectOperandBoxes("01 00 00 00", "00 01 00 00");
        Paste(form->Edit6, QStringLiteral("12345678\u00E4"));  // a Latin-1 letter stops it too
        ExpectOperandBoxes("4E 61 BC 00", "61 4E 00 BC");
        QVERIFY(!form->Label1->isVisible());
    }

    // A lone surrogate (an input method or a paste can leave one) is no character: it stops the
    // reading at its own place, and the characters after it keep theirs.
    void aLoneSurrogateStopsTheReadingAtItsOwnPlace() {
        form->Edit1->setText(QString(QChar(0xDF22)) + QStringLiteral("9"));
        ExpectOpcodeBoxes("00 80 00 00", "80 00 00 00");
        form->Edit1->setText(QStringLiteral("123456789") + QChar(0xD83C));
        ExpectOpcodeBoxes("15 4D 5C 07", "4D 15 07 5C");
        QVERIFY(form->Label1->isVisibleTo(form.get()));        // stopped at the tenth place
        form->Edit1->setText(QStringLiteral("12\U0001F340"));  // a whole character outside Latin-1
        ExpectOpcodeBoxes("0C 80 00 00", "80 0C 00 00");
        QVERIFY(!form->Label1->isVisibleTo(form.get()));
    }

    void eachChangeRunsItsHandlerOnce() {
        QSignalSpy edit1Changes(form->Edit1, &QLineEdit::textChanged);
        QSignalSpy edit5Changes(form->Edit5, &QLineEdit::textChanged);
        QSignalSpy edit8Changes(form->Edit8, &QLineEdit::textChanged);
        Retype(form->Edit1, QStringLiteral("42"));
        QCOMPARE(edit1Changes.count(), 2);
        QCOMPARE(edit5Changes.count(), 2);
        QCOMPARE(edit8Changes.count(), 0);
    }
};

KOVA_WIDGET_TEST_MAIN(TForm1BehaviourTest)
#include "tform1_behaviour_test.moc"
