// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The narrow opcode boxes, which hold all four pairs of the opcode's sum but show two: after a
// conversion, whatever the user did in them (Tab and Shift+Tab through them, Ctrl+A, a click and
// End), each shows its first pair at its left once the focus has left it, and while Tab has it.
// The wide value boxes keep the behaviour every box had before.
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "start_in_view.h"
#include "tform1.h"
#include "widget_test_main.h"
#include "window_system.h"

namespace {

// A point this far right of a box's left edge lies inside its frame and margin, left of the
// middle of the first character shown.
constexpr int TextInset = 3;

// The index of the character at the box's left inner edge, where the text starts when the box
// is not scrolled, as the box draws it now.
int FirstCharacterShown(QLineEdit& box) {
    box.repaint();  // the box works out its scrolling as it paints
    return box.cursorPositionAt(QPoint(TextInset, box.height() / 2));
}

}  // namespace

class TForm1StartInViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    [[nodiscard]] QList<QLineEdit*> NarrowBoxes() const { return {form->Edit2, form->Edit5}; }

    void ExpectStartsShown(const char* after) const {
        for (QLineEdit* box : NarrowBoxes()) {
            QVERIFY2(FirstCharacterShown(*box) == 0,
                     qPrintable(QStringLiteral("%1 after %2: its view starts at character %3")
                                    .arg(box->objectName(), QString::fromLatin1(after))
                                    .arg(FirstCharacterShown(*box))));
        }
    }

    // The whole text selected with the cursor at its start.
    static void ExpectEnteredByKeyboard(QLineEdit* box) {
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(FirstCharacterShown(*box), 0);
    }

    void Tab(bool backwards = false) const {
        QTest::keyClick(form->focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // A conversion that fills the narrow boxes with more than they show.
    void Convert() const {
        form->Edit1->setFocus(Qt::MouseFocusReason);
        form->Edit1->selectAll();
        QTest::keyClicks(form->Edit1, QStringLiteral("100"));
        QCOMPARE(form->Edit5->text(), QStringLiteral("64 80 00 00"));
        QCOMPARE(form->Edit2->text(), QStringLiteral("80 64 00 00"));
    }

    static void Click(QLineEdit* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    }

private slots:
    void init() {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void theLayoutMarksTheNarrowBoxesOnly() {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            const bool narrow = NarrowBoxes().contains(box);
            QCOMPARE(box->property(KeepsStartInViewProperty).toBool(), narrow);
        }
        // They are narrower than what a conversion writes into them.
        Convert();
        const QFontMetrics metrics(form->Edit5->font());
        QVERIFY(metrics.horizontalAdvance(form->Edit5->text()) >
                form->Edit5->contentsRect().width());
    }

    void tabThroughBothBoxesAndOn() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        Convert();
        Tab();
        QCOMPARE(form->focusWidget(), form->Edit2);
        ExpectEnteredByKeyboard(form->Edit2);
        Tab();
        QCOMPARE(form->focusWidget(), form->Edit5);
        ExpectEnteredByKeyboard(form->Edit5);
        Tab();
        QCOMPARE(form->focusWidget(), form->Edit6);
        ExpectStartsShown("Tab through both and on");
        // Copying still takes the whole text: the selection is the same, only its direction
        // differs.
        Tab(true);
        QCOMPARE(form->Edit5->selectedText(), QStringLiteral("64 80 00 00"));
    }

    void shiftTabBackIntoTheBoxes() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        Convert();
        form->Edit6->setFocus(Qt::MouseFocusReason);
        Tab(true);
        QCOMPARE(form->focusWidget(), form->Edit5);
        ExpectEnteredByKeyboard(form->Edit5);
        Tab(true);
        QCOMPARE(form->focusWidget(), form->Edit2);
        ExpectEnteredByKeyboard(form->Edit2);
        ExpectStartsShown("Shift+Tab back into them");
    }

    // While it has the focus the user may scroll a box; it shows its start again once the focus
    // has gone, however it went.
    void scrolledByTheUserWhileFocused_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("away");
        for (int box = 0; box < 2; ++box) {
            QTest::addRow("Ctrl+A, a click elsewhere (%d)", box)
                << box << QStringLiteral("ctrl+a") << QStringLiteral("click");
            QTest::addRow("End, Tab away (%d)", box)
                << box << QStringLiteral("end") << QStringLiteral("tab");
            QTest::addRow("End, Shift+Tab away (%d)", box)
                << box << QStringLiteral("end") << QStringLiteral("backtab");
            QTest::addRow("Right arrow keys, a click elsewhere (%d)", box)
                << box << QStringLiteral("right") << QStringLiteral("click");
        }
    }

    void scrolledByTheUserWhileFocused() {
        QFETCH(int, box);
        QFETCH(QString, keys);
        QFETCH(QString, away);
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        Convert();
        QLineEdit* const edit = NarrowBoxes().at(box);
        Click(edit);
        QCOMPARE(form->focusWidget(), edit);
        if (keys == QLatin1String("ctrl+a")) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(edit->selectedText(), edit->text());
        } else if (keys == QLatin1String("end")) {
            QTest::keyClick(edit, Qt::Key_End);
        } else {
            for (int i = 0; i < 11; ++i) {
                QTest::keyClick(edit, Qt::Key_Right);
            }
        }
        QVERIFY2(FirstCharacterShown(*edit) > 0, "the box scrolls to its end while focused");
        if (away == QLatin1String("click")) {
            Click(form->Edit6);
        } else {
            Tab(away == QLatin1String("backtab"));
        }
        QVERIFY(form->focusWidget() != edit);
        ExpectStartsShown(qPrintable(keys + QLatin1Char(' ') + away));
        QVERIFY(!edit->hasSelectedText());
    }

    // The window losing the focus takes it from the box too.
    void anotherWindowTakingTheFocus() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        Convert();
        Click(form->Edit5);
        QTest::keyClick(form->Edit5, Qt::Key_End);
        QWidget other;
        other.show();
        QVERIFY(Activate(other));
        QVERIFY(!form->isActiveWindow());
        ExpectStartsShown("another window took the focus");
    }

    // The box's own context menu takes the focus for a moment: the box keeps what the user
    // selected, so that its Copy copies it.
    void itsContextMenuLeavesItAsItIs() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        Convert();
        Click(form->Edit2);
        QTest::keyClick(form->Edit2, Qt::Key_End);
        QTest::keyClick(form->Edit2, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(form->Edit2, Qt::Key_Left, Qt::ShiftModifier);
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(form->Edit2, &popup);
        QCOMPARE(form->Edit2->selectedText(), QStringLiteral("00"));
    }

    // Before: every box entered by Tab has its whole text selected and the cursor at the end.
    void theWideBoxesKeepTheirBehaviour() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        form->Edit6->setFocus(Qt::MouseFocusReason);
        form->Edit6->selectAll();
        QTest::keyClicks(form->Edit6, QStringLiteral("100000"));
        for (QLineEdit* box : {form->Edit8, form->Edit9}) {
            Tab();
            QCOMPARE(form->focusWidget(), box);
            QCOMPARE(box->selectedText(), box->text());
            QCOMPARE(box->cursorPosition(), static_cast<int>(box->text().size()));
        }
        Click(form->Edit8);
        QTest::keyClick(form->Edit8, Qt::Key_End);
        Tab();
        QCOMPARE(form->Edit8->cursorPosition(), static_cast<int>(form->Edit8->text().size()));
    }
};

KOVA_WIDGET_TEST_MAIN(TForm1StartInViewTest)
#include "tform1_start_in_view_test.moc"
