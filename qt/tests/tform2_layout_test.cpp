// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Checks the decoder window against its stored layout: every control's place, size, text,
// name and settings, the tab order, the colours and fonts, that labels sized to their captions
// stay clear of the boxes, and that the longest reasons fit in the window.
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <memory>

#include "drawn_look.h"
#include "form_checks.h"
#include "tform2.h"
#include "widget_test_main.h"
#include "window_system.h"

namespace {

// Place, stored width and caption of every label with a caption, in stored order. Label2, the
// reason line, is empty until a reason shows.
const StoredLabel StoredLabels[] = {
    {"Label1", {8, 76, 52, 13}, "HEX bytes:"},
    {"Label3", {8, 124, 72, 13}, "signed decimal:"},
    {"Label4", {8, 148, 86, 13}, "unsigned decimal:"},
    {"Label5", {8, 172, 52, 13}, "HEX value:"},
    {"Label6", {8, 196, 58, 13}, "other order:"},
    {"Label7", {184, 196, 70, 13}, "bytes 8 7 10 9"},
    {"Label8", {128, 23, 33, 13}, "device"},
    {"Label9", {128, 38, 40, 13}, "Siemens"},
};
const QRect ReasonLine{8, 97, 273, 13};

struct StoredEdit {
    const char* name;
    QRect geometry;
    const char* accessibleName;
    bool readOnly;
};

// In tab order.
const StoredEdit StoredEdits[] = {
    {"Edit1", {104, 72, 177, 21}, "bus bytes 7 to 10 in hex", false},
    {"Edit2", {104, 120, 73, 21}, "parameter value, signed decimal", true},
    {"Edit3", {104, 144, 73, 21}, "parameter value, unsigned decimal", true},
    {"Edit4", {104, 168, 73, 21}, "parameter value, hexadecimal", true},
    {"Edit5", {104, 192, 73, 21}, "the same bytes in the other order", true},
};

// The longest reasons an entry can give: a digit count, a character and a split pair at places
// as far out as the entry's length allows.
const char* const LongestReasons[] = {
    "8 hex digits needed, 32767 found",
    "U+10FFFF at position 32767 is not a hex digit",
    "blank at position 32766 splits a pair of hex digits",
};

}  // namespace

class TForm2LayoutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm2> form;

    // The vertical middle of a widget, in the window's coordinates.
    int MiddleInWindow(const QWidget* widget) const {
        return widget->mapTo(form.get(), QPoint(0, widget->height() / 2)).y();
    }

private slots:
    void initTestCase() {
        form = std::make_unique<TForm2>();
        QVERIFY(ShowAndWaitUntilExposed(*form));
    }

    void cleanupTestCase() { form.reset(); }

    void windowHasItsStoredCaptionSizeAndPlace() {
        ExpectStoredWindow(*form,
                           QStringLiteral("KOVA-Profibus-DP - parameter value - HEX -> decimal"),
                           QSize(289, 221), QPoint(651, 131));
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(form->isWindow());
        QVERIFY(!form->isModal());
    }

    void labelsHaveTheirCaptionsAndPlaces() {
        ExpectLabelsAtTheirPlaces(*form, StoredLabels);
        if (QTest::currentTestFailed()) {
            return;
        }
        ExpectLabelsNearTheirStoredWidths(*form, StoredLabels);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(form->Label2->pos(), ReasonLine.topLeft());
        QCOMPARE(form->Label2->text(), QString());
    }

    // In the stored layout every label of this window stands clear of every box, so each is
    // checked against all of them; and each stays inside the window.
    void labelsDoNotRunUnderBoxesTheyStoodClearOf() {
        ExpectLabelsClearOfBoxes<StoredEdit>(*form, StoredLabels, StoredEdits);
        if (QTest::currentTestFailed()) {
            return;
        }
        for (const StoredLabel& stored : StoredLabels) {
            QVERIFY2(form->rect().contains(Control<QLabel>(*form, stored.name)->geometry()),
                     stored.name);
        }
    }

    // The stored captions stand where the items' texts stand in the stored layout; Qt's group
    // lays its items out a few pixels lower, as in the converter window.
    void theOrderCaptionsStandBesideTheirItems() {
        QVERIFY(qAbs(MiddleInWindow(form->Label8) - MiddleInWindow(form->RadioGroup1Device)) <= 3);
        QVERIFY(qAbs(MiddleInWindow(form->Label9) - MiddleInWindow(form->RadioGroup1Siemens)) <= 3);
        QVERIFY(form->Label8->x() >= form->RadioGroup1->geometry().right());
    }

    void editsHaveTheirPlacesNamesAndSettings() {
        for (const StoredEdit& stored : StoredEdits) {
            const QLineEdit* edit = Control<QLineEdit>(*form, stored.name);
            ExpectBoxPlaceAndSettings(*form, *edit, stored.geometry, stored.readOnly);
            if (QTest::currentTestFailed()) {
                return;
            }
            QCOMPARE(edit->text(), QString());
            QCOMPARE(edit->accessibleName(), QString::fromLatin1(stored.accessibleName));
        }
    }

    // Padded entries and entries too long must arrive whole to get their reason.
    void theEntryTakesAtLeast23Characters() { QVERIFY(form->Edit1->maxLength() >= 23); }

    // Drawn at the desktop's usual scale factors, as every Qt release draws it.
    void choiceFrameRunsAroundBothItems_data() { ScalesToDrawAt(); }
    void choiceFrameRunsAroundBothItems() {
        QFETCH(qreal, scale);
        ExpectGroupFrameAroundItems(*form->RadioGroup1,
                                    {form->RadioGroup1Device, form->RadioGroup1Siemens}, scale);
    }

    void choiceIsAGroupOfTwoItemsInOneColumn() {
        QCOMPARE(form->RadioGroup1->geometry(), QRect(8, 8, 113, 49));
        QCOMPARE(form->RadioGroup1->title(), QStringLiteral("byte order"));
        QCOMPARE(form->RadioGroup1->accessibleName(), QStringLiteral("order of the typed bytes"));
        QCOMPARE(form->RadioGroup1Device->text(), QStringLiteral("bytes 7 8 9 10"));
        QCOMPARE(form->RadioGroup1Siemens->text(), QStringLiteral("bytes 8 7 10 9"));
        QVERIFY(form->RadioGroup1Device->isChecked());
        QCOMPARE(form->Order(), kova::ByteOrder::Device);
        ExpectChoiceInOneColumn(*form->RadioGroup1, *form->RadioGroup1Device,
                                *form->RadioGroup1Siemens);
        ExpectItemTextBesideIndicator(*form->RadioGroup1Device);
        ExpectItemTextBesideIndicator(*form->RadioGroup1Siemens);
    }

    void theReasonLineIsDarkRedOnTheWindowsFace() {
        QCOMPARE(form->Label2->palette().color(QPalette::WindowText), QColor(0xC0, 0x00, 0x00));
        QCOMPARE(form->Label2->palette().color(QPalette::Window),
                 form->palette().color(QPalette::Window));
        QVERIFY(!form->Label2->autoFillBackground());
    }

    void theLongestReasonsFitInTheWindow() {
        TForm2 other;
        for (const char* reason : LongestReasons) {
            other.Label2->setText(QString::fromLatin1(reason));
            const int width = other.Label2->fontMetrics().horizontalAdvance(other.Label2->text());
            QVERIFY2(ReasonLine.x() + width <= other.width(),
                     qPrintable(
                         QStringLiteral("\"%1\" is %2 wide").arg(other.Label2->text()).arg(width)));
        }
    }

    void windowShowsTheProgramsIcon() {
        QTRY_VERIFY(!form->windowIcon().isNull());
        QVERIFY(!form->windowIcon().pixmap(QSize(32, 32), 1.0).isNull());
    }

    void fontIsMsSansSerifOrItsMetricTwin() {
        ExpectWindowFont(form->Label1->font());
        if (QTest::currentTestFailed()) {
            return;
        }
        for (const QWidget* widget : form->findChildren<QWidget*>()) {
            QVERIFY2(!widget->font().bold(), qPrintable(widget->objectName()));
            QCOMPARE(widget->font().pixelSize(), 11);
        }
    }

    void windowKeepsItsFontWhenGivenAnother() {
        TForm2 other;
        ExpectFontKeptWhenGivenAnother(other, {other.Edit1, other.Label2});
    }

    void theWindowHasTheConverterWindowsLook() {
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(form->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x00));
        QCOMPARE(form->Edit1->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
        // One style object serves the window and every control, as in the converter window.
        for (const QWidget* widget : form->findChildren<QWidget*>()) {
            QCOMPARE(widget->style(), form->style());
        }
        QVERIFY(form->style()->inherits("QProxyStyle"));
    }

    void tabVisitsTheEntryTheBoxesThenTheChoice() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        // The entry holds the focus first.
        QCOMPARE(form->focusWidget(), form->Edit1);
        QCOMPARE(FocusAlongTab(*form, 6), (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                                       "RadioGroup1Device", "Edit1"}));
        // Tab enters the choice at the checked item, both ways.
        form->RadioGroup1Siemens->setChecked(true);
        QCOMPARE(FocusAfterTabFrom(form->Edit5), form->RadioGroup1Siemens);
        QTest::keyClick(form->RadioGroup1Siemens, Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), form->Edit1);
        QTest::keyClick(form->Edit1, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form->focusWidget(), form->RadioGroup1Siemens);
        // The arrow keys still move the choice, and Tab follows it.
        QTest::keyClick(form->RadioGroup1Siemens, Qt::Key_Up);
        QVERIFY(form->RadioGroup1Device->isChecked());
        QCOMPARE(FocusAfterTabFrom(form->Edit5), form->RadioGroup1Device);
    }

    void enteringABoxByTabSelectsItsWholeText() {
        KOVA_SKIP_ON_SEATLESS_WAYLAND(form->isActiveWindow(), "no window gets keyboard focus");
        form->Edit1->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(form->Edit1, QStringLiteral("A0 86 01 00"));
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), form->Edit2);
        QCOMPARE(form->Edit2->text(), QStringLiteral("100000"));
        QCOMPARE(form->Edit2->selectedText(), form->Edit2->text());
    }
};

KOVA_WIDGET_TEST_MAIN(TForm2LayoutTest)
#include "tform2_layout_test.moc"
