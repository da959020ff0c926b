// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Reaches the decoder window from the converter window as a user does: the item in the context
// menu of the window's face, and its shortcut from every kind of control. Checks that there is
// one decoder window, brought forward and restored when asked for again, a top-level window of
// its own that leaves the converter window as it was, and that closing the converter window
// ends the program while the decoder is open.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "decoder_access.h"
#include "tform1.h"
#include "tform2.h"
#include "widget_test_main.h"
#include "window_system.h"

namespace {

// Every control of a window with what a user sees of it.
QStringList Snapshot(const QWidget& window) {
    QStringList controls;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            text = edit->text();
        }
        controls << QStringLiteral("%1 %2,%3 %4x%5 %6 %7 %8")
                        .arg(widget->objectName())
                        .arg(widget->x())
                        .arg(widget->y())
                        .arg(widget->width())
                        .arg(widget->height())
                        .arg(widget->isVisible())
                        .arg(widget->isEnabled())
                        .arg(text);
    }
    return controls;
}

// What a context menu offered: each item's text and its shortcut, if it is shown.
struct MenuItem {
    QString text;
    QString shortcut;

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

}  // namespace

class DecoderAccessTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<DecoderAccess> access;

    // Right-clicks at `place` in `widget` through the window system, as a real click arrives,
    // and returns the items of the menu that opens; the menu is left with Escape, or, when
    // `choose` is set, with the first item chosen by the keyboard.
    std::vector<MenuItem> RightClick(QWidget* widget, QPoint place, bool choose = false) {
        std::vector<MenuItem> items;
        bool seen = false;
        std::function<void(int)> look = [&](int triesLeft) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                if (triesLeft > 0) {
                    QTimer::singleShot(10, this, [&look, triesLeft] { look(triesLeft - 1); });
                }
                return;
            }
            seen = true;
            for (const QAction* action : menu->actions()) {
                items.push_back({action->text(), action->isShortcutVisibleInContextMenu()
                                                     ? action->shortcut().toString()
                                                     : QString()});
            }
            if (choose) {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        };
        QTimer::singleShot(0, this, [&look] { look(100); });
        const QPoint inWindow = widget->mapTo(widget->window(), place);
        QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {}, inWindow);
        // A menu shown modally has closed by now; one shown without blocking closes here.
        const bool closed =
            QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
        if (!seen || !closed) {
            items.push_back({QStringLiteral("no menu opened"), QString()});
        }
        return items;
    }

    TForm2* OpenedDecoder() const {
        TForm2* decoder = access->Decoder();
        return decoder != nullptr && decoder->isVisible() ? decoder : nullptr;
    }

    static int DecoderWindows() {
        int count = 0;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            count += qobject_cast<const TForm2*>(window) != nullptr ? 1 : 0;
        }
        return count;
    }

private slots:
    void init() {
        form = std::make_unique<TForm1>();
        access = std::make_unique<DecoderAccess>(*form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() {
        access.reset();
        form.reset();
    }

    void theDecoderIsBuiltOnlyWhenFirstAskedFor() {
        QCOMPARE(access->Decoder(), nullptr);
        QCOMPARE(DecoderWindows(), 0);
    }

    void theWindowsFaceOffersTheItemWithItsShortcut() {
        const std::vector<MenuItem> offered{
            {QStringLiteral("HEX -> decimal..."), QStringLiteral("Ctrl+Shift+D")}};
        // The window's face, a label, the choice and the disabled memo: all the window's face.
        const std::pair<QWidget*, QPoint> places[] = {
            {form.get(), QPoint(20, 30)},
            {form->Label24, QPoint(5, 5)},
            {form->RadioGroup1Read, QPoint(30, 5)},
            {form->Memo2, QPoint(100, 60)},
        };
        for (const auto& [widget, place] : places) {
            QCOMPARE(RightClick(widget, place), offered);
        }
        QCOMPARE(OpenedDecoder(), nullptr);
    }

    void theEntriesKeepTheirOwnMenus() {
        for (QLineEdit* edit : {form->Edit1, form->Edit8}) {
            const std::vector<MenuItem> items = RightClick(edit, QPoint(5, 5));
            QVERIFY(items.size() > 1);
            for (const MenuItem& item : items) {
                QVERIFY2(!item.text.contains(QLatin1String("decimal")), qPrintable(item.text));
            }
        }
    }

    void choosingTheItemOpensTheDecoderBesideTheConverter() {
        RightClick(form.get(), QPoint(20, 30), true);
        QTRY_VERIFY(OpenedDecoder() != nullptr);
        TForm2* decoder = OpenedDecoder();
        QVERIFY(QTest::qWaitForWindowExposed(decoder));
        // A Wayland compositor places windows itself and tells no client where.
        if (!OnWayland()) {
            QCOMPARE(decoder->pos(), TForm2::StoredPosition);
        }
        QCOMPARE(decoder->Edit1->text(), QString());
        QCOMPARE(decoder->Edit2->text(), QString());
    }

    void theShortcutWorksWhereverTheFocusIsInTheConverter() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        form->Edit1->setText(QStringLiteral("100"));
        form->Edit6->setText(QStringLiteral("100000"));
        const QStringList before = Snapshot(*form);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form->Edit1, form->Edit6, form->Edit8, form->Edit2, form->RadioGroup1Write}) {
            QVERIFY(Activate(*form));
            control->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(control, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY2(OpenedDecoder() != nullptr, qPrintable(control->objectName()));
            QVERIFY(QTest::qWaitForWindowActive(OpenedDecoder()));
            OpenedDecoder()->close();
        }
        // The shortcut typed, deleted and converted nothing.
        QCOMPARE(Snapshot(*form), before);
    }

    void askingAgainBringsTheOneDecoderForward() {
        access->OpenDecoder();
        TForm2* decoder = OpenedDecoder();
        QVERIFY(decoder != nullptr);
        decoder->Edit1->setText(QStringLiteral("86 A0 00 01"));
        const bool active = Activate(*form);
        access->OpenDecoder();
        QCOMPARE(OpenedDecoder(), decoder);
        QCOMPARE(DecoderWindows(), 1);
        QCOMPARE(decoder->Edit1->text(), QStringLiteral("86 A0 00 01"));
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(QTest::qWaitForWindowActive(decoder));
    }

    void aMinimisedDecoderIsRestored() {
        access->OpenDecoder();
        TForm2* decoder = OpenedDecoder();
        decoder->showMinimized();
        QVERIFY(decoder->isMinimized());
        access->OpenDecoder();
        QVERIFY(!decoder->isMinimized());
        QVERIFY(decoder->isVisible());
        QCOMPARE(DecoderWindows(), 1);
    }

    void theDecoderIsATopLevelWindowOfItsOwnNotModal() {
        access->OpenDecoder();
        TForm2* decoder = OpenedDecoder();
        QVERIFY(QTest::qWaitForWindowExposed(decoder));
        QCOMPARE(decoder->parentWidget(), nullptr);
        QVERIFY(decoder->isWindow());
        QCOMPARE(decoder->windowModality(), Qt::NonModal);
        QCOMPARE(decoder->windowHandle()->transientParent(), nullptr);
        // The converter window still takes input while the decoder is open.
        QVERIFY(form->isEnabled());
        form->Edit6->setFocus();
        form->Edit6->selectAll();
        QTest::keyClicks(form->Edit6, QStringLiteral("100000"));
        QCOMPARE(form->Edit8->text(), QStringLiteral("A0 86 01 00"));
    }

    void openingAndClosingTheDecoderLeavesTheConverterAsItWas() {
        const QStringList before = Snapshot(*form);
        const QRect geometry = form->geometry();
        access->OpenDecoder();
        QVERIFY(QTest::qWaitForWindowExposed(OpenedDecoder()));
        QCOMPARE(Snapshot(*form), before);
        OpenedDecoder()->close();
        QCOMPARE(OpenedDecoder(), nullptr);
        QVERIFY(form->isVisible());
        QCOMPARE(Snapshot(*form), before);
        QCOMPARE(form->geometry(), geometry);
        // The converter window's own context menu is the only thing added to it.
        QCOMPARE(form->actions().size(), 1);
    }

    void escapeClosesTheDecoderWhereverTheFocusIsInIt() {
        access->OpenDecoder();
        TForm2* decoder = OpenedDecoder();
        QVERIFY(QTest::qWaitForWindowExposed(decoder));
        const bool active = Activate(*decoder);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        decoder->Edit1->setText(QStringLiteral("A0 86 01 00"));
        for (QWidget* control : std::initializer_list<QWidget*>{
                 decoder->Edit1, decoder->Edit2, decoder->Edit5, decoder->RadioGroup1Device}) {
            access->OpenDecoder();
            QVERIFY(Activate(*decoder));
            control->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(control, Qt::Key_Escape);
            QVERIFY2(OpenedDecoder() == nullptr, qPrintable(control->objectName()));
            QVERIFY(form->isVisible());
        }
        // Closed as by its close button: asked for again, it comes back as it was.
        access->OpenDecoder();
        QCOMPARE(OpenedDecoder(), decoder);
        QCOMPARE(decoder->Edit2->text(), QStringLiteral("100000"));
    }

    // The converter window is the program's main window: Escape leaves it open.
    void escapeLeavesTheConverterWindowOpen() {
        const bool active = Activate(*form);
        KOVA_SKIP_ON_SEATLESS_WAYLAND(active, "no window gets keyboard focus");
        QVERIFY(active);
        const QStringList before = Snapshot(*form);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form->Edit1, form->Edit2, form->Edit9, form->RadioGroup1Write}) {
            control->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(control, Qt::Key_Escape);
            QVERIFY2(form->isVisible(), qPrintable(control->objectName()));
        }
        QCOMPARE(Snapshot(*form), before);
    }

    // Last: it runs the program's event loop, which ends when the converter window closes.
    void closingTheConverterEndsTheProgramWithTheDecoderOpen() {
        access->OpenDecoder();
        QVERIFY(QTest::qWaitForWindowExposed(OpenedDecoder()));
        QTimer::singleShot(0, form.get(), [this] { form->close(); });
        // Only a program that did not end gets here.
        QTimer::singleShot(10'000, qApp, [] { QApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(OpenedDecoder(), nullptr);  // closed with the program
    }
};

KOVA_WIDGET_TEST_MAIN(DecoderAccessTest)
#include "decoder_access_test.moc"
