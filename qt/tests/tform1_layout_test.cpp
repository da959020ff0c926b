// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Checks the window against its stored layout: every control's place, size, text and settings,
// the tab order, the colours and fonts, and that labels sized to their captions stay clear of
// the boxes.
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "drawn_look.h"
#include "form_checks.h"
#include "tform1.h"
#include "widget_test_main.h"
#include "window_font.h"
#include "window_system.h"

namespace {

// Place, stored width and caption of every label, in stored order.
const StoredLabel StoredLabels[] = {
    {"Label2", {30, 75, 49, 13}, "decimal: P"},
    {"Label3", {56, 123, 25, 13}, "HEX:"},
    {"Label1", {184, 76, 26, 13}, "to big"},
    {"Label4", {88, 152, 27, 13}, "  6   5"},
    {"Label6", {56, 104, 20, 13}, "byte"},
    {"Label8", {88, 104, 27, 13}, "  5   6"},
    {"Label9", {8, 170, 70, 13}, "Low/High byte"},
    {"Label10", {32, 56, 171, 13}, "KOVA parameter number (OPCODE)"},
    {"Label11", {288, 56, 124, 13}, "parameter value (operand)"},
    {"Label12", {24, 183, 53, 13}, "exchanged"},
    {"Label13", {264, 76, 39, 13}, "decimal:"},
    {"Label15", {312, 104, 60, 13}, "  7   8   9  10"},
    {"Label16", {312, 152, 57, 13}, "  8   7  10  9"},
    {"Label5", {280, 123, 25, 13}, "HEX:"},
    {"Label7", {280, 104, 20, 13}, "byte"},
    {"Label18", {232, 170, 70, 13}, "Low/High byte"},
    {"Label19", {248, 183, 53, 13}, "exchanged"},
    {"Label20", {88, 188, 40, 13}, "Siemens"},
    {"Label21", {328, 188, 40, 13}, "Siemens"},
    {"Label22", {56, 152, 20, 13}, "byte"},
    {"Label23", {280, 152, 20, 13}, "byte"},
    {"Label24", {152, 0, 229, 13}, "Output section Profibus byte assignment"},
    {"Label25", {152, 16, 214, 13}, "extended binary mode 22/12 byte I/O"},
};

struct StoredEdit {
    const char* name;
    QRect geometry;
    const char* text;
    bool readOnly;
};

// In tab order.
const StoredEdit StoredEdits[] = {
    {"Edit1", {80, 72, 73, 21}, "0", false},     {"Edit2", {88, 168, 38, 21}, "80 00", true},
    {"Edit5", {88, 120, 38, 21}, "00 80", true}, {"Edit6", {312, 72, 73, 21}, "0", false},
    {"Edit8", {312, 120, 73, 21}, "0", true},    {"Edit9", {312, 168, 73, 21}, "0", true},
};

const char* const MemoLines[] = {
    "Write or read KOVA parameter:",
    "",
    "1) write OPCODE bytes 5 - 6 (parameter write or read) ",
    "    and for parameter write -> additional operand bytes 7 - 10 (parameter value)",
    "",
    R"(2) set Bit 15 (EXECUTE_OPCODE) in control word from "0" to "1")",
    "",
    R"(3) wait for Bit 8 ="1" (HANDSHAKE) in status word)",
    R"(    -> will be set by the KOVA after 2 - 4 ms after "EXECUTE_OPCODE" - see 2) )",
    "",
    R"(4) reset Bit 15 (EXECUTE_OPCODE) in control word from "1" to "0")",
};

}  // namespace

class TForm1LayoutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

private slots:
    void initTestCase() {
        form = std::make_unique<TForm1>();
        QVERIFY(ShowAndWaitUntilExposed(*form));
    }

    void cleanupTestCase() { form.reset(); }

    void windowHasItsStoredCaptionSizeAndPlace() {
        ExpectStoredWindow(
            *form, QStringLiteral("KOVA-Profibus-DP - write/read parameter - decimal -> HEX"),
            QSize(443, 391), TForm1::StoredPosition);
    }

    void labelsHaveTheirCaptionsAndPlaces() { ExpectLabelsAtTheirPlaces(*form, StoredLabels); }

    void labelsSizedToCaptionsKeepCloseToTheirStoredWidths() {
        ExpectLabelsNearTheirStoredWidths(*form, StoredLabels);
    }

    void labelsDoNotRunUnderBoxesTheyStoodClearOf() {
        ExpectLabelsClearOfBoxes<StoredEdit>(*form, StoredLabels, StoredEdits);
    }

    void editsHaveTheirTextsPlacesAndSettings() {
        for (const StoredEdit& stored : StoredEdits) {
            const QLineEdit* edit = Control<QLineEdit>(*form, stored.name);
            ExpectBoxPlaceAndSettings(*form, *edit, stored.geometry, stored.readOnly);
            if (QTest::currentTestFailed()) {
                return;
            }
            QCOMPARE(edit->text(), QString::fromLatin1(stored.text));
            QVERIFY2(!edit->accessibleName().isEmpty(), stored.name);
            if (!stored.readOnly) {
                QCOMPARE(edit->maxLength(), 11);
            }
        }
    }

    void windowShowsTheProgramsIconFromItsOwnResources() {
        const QIcon icon = form->windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString packaged =
                QStringLiteral(KOVA_PACKAGED_ICONS "/%1x%1/apps/" KOVA_APP_ID ".png").arg(size);
            const QImage expected =
                QImage(packaged).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!expected.isNull(), qPrintable(packaged));
            const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
            QCOMPARE(shown.size(), expected.size());
            QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
        }
    }

    void warningIsRedAndHidden() {
        QVERIFY(form->Label1->isHidden());
        QVERIFY(form->Label1->autoFillBackground());
        QCOMPARE(form->Label1->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));
    }

    void choiceIsAGroupOfTwoItemsInOneColumn() {
        QCOMPARE(form->RadioGroup1->geometry(), QRect(48, 8, 81, 49));
        QCOMPARE(form->RadioGroup1->title(), QStringLiteral("Parameter"));
        QVERIFY(!form->RadioGroup1->accessibleName().isEmpty());
        QCOMPARE(form->RadioGroup1Write->text(), QStringLiteral("Write"));
        QCOMPARE(form->RadioGroup1Read->text(), QStringLiteral("Read"));
        ExpectChoiceInOneColumn(*form->RadioGroup1, *form->RadioGroup1Write,
                                *form->RadioGroup1Read);
        ExpectItemTextBesideIndicator(*form->RadioGroup1Write);
        ExpectItemTextBesideIndicator(*form->RadioGroup1Read);
    }

    // Drawn at the desktop's usual scale factors, as every Qt release draws it.
    void choiceFrameRunsAroundBothItems_data() { ScalesToDrawAt(); }
    void choiceFrameRunsAroundBothItems() {
        QFETCH(qreal, scale);
        ExpectGroupFrameAroundItems(*form->RadioGroup1,
                                    {form->RadioGroup1Write, form->RadioGroup1Read}, scale);
    }

    void memoLinesStandTheStoredLineHeightApart_data() { ScalesToDrawAt(); }
    void memoLinesStandTheStoredLineHeightApart() {
        QFETCH(qreal, scale);
        QStringList lines;
        for (const char* line : MemoLines) {
            lines << QString::fromLatin1(line);
        }
        ExpectMemoLinePitch(*form->Memo2, lines, WindowTextHeight, scale);
    }

    void memoHoldsTheHandshakeStepsAndTakesNoInput() {
        const QPlainTextEdit* memo = form->Memo2;
        QCOMPARE(memo->geometry(), QRect(0, 216, 441, 153));
        QVERIFY(!memo->isEnabled());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QStringList lines;
        for (const char* line : MemoLines) {
            lines << QString::fromLatin1(line);
        }
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), lines);
    }

    void fontIsMsSansSerifOrItsMetricTwin() {
        ExpectWindowFont(form->Label2->font());
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(form->Label24->font().bold());
        QVERIFY(form->Label25->font().bold());
        QVERIFY(!form->Label2->font().bold());
        QCOMPARE(form->Label24->font().pixelSize(), 11);
    }

    // The layout names its font in points, as a desktop's font change would; the window keeps
    // its 11-pixel, fully hinted font, and so do its controls.
    void windowKeepsItsFontWhenGivenAnother() {
        TForm1 other;
        ExpectFontKeptWhenGivenAnother(other, {other.Edit1, other.Label2});
    }

    void tabVisitsTheEditsThenTheChoice() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        form->Edit1->setFocus(Qt::OtherFocusReason);
        QCOMPARE(FocusAlongTab(*form, 7), (QStringList{"Edit1", "Edit2", "Edit5", "Edit6", "Edit8",
                                                       "Edit9", "RadioGroup1Write", "Edit1"}));
    }

    // As on Windows and in the web page: Tab enters the choice at the item selected, so that
    // Space there changes nothing; the arrow keys still move the choice.
    void tabEntersTheChoiceAtTheSelectedItem() {
        KOVA_SKIP_ON_SEATLESS_WAYLAND(form->isActiveWindow(), "no window gets keyboard focus");
        form->RadioGroup1Read->setChecked(true);
        QCOMPARE(FocusAfterTabFrom(form->Edit9), form->RadioGroup1Read);
        QTest::keyClick(form->RadioGroup1Read, Qt::Key_Up);
        QVERIFY(form->RadioGroup1Write->isChecked());
        QCOMPARE(form->focusWidget(), form->RadioGroup1Write);
        QCOMPARE(FocusAfterTabFrom(form->Edit9), form->RadioGroup1Write);
    }

    void enteringAnEditByTabSelectsItsWholeText() {
        KOVA_SKIP_ON_SEATLESS_WAYLAND(form->isActiveWindow(), "no window gets keyboard focus");
        QCOMPARE(FocusAfterTabFrom(form->Edit1), form->Edit2);
        QCOMPARE(form->Edit2->selectedText(), form->Edit2->text());
    }
};

KOVA_WIDGET_TEST_MAIN(TForm1LayoutTest)
#include "tform1_layout_test.moc"
