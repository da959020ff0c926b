// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The "About kova-pb-dp..." item of the converter window: where it stands, what its box says,
// that Escape closes the box, that there is one box at a time and that the converter window
// stays as it was.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "about_access.h"
#include "decoder_access.h"
#include "tform1.h"
#include "widget_test_main.h"
#include "window_system.h"

namespace {

// What the user sees in the converter window's boxes and warning.
QStringList Shown(const TForm1& form) {
    QStringList shown;
    for (const QLineEdit* box : form.findChildren<QLineEdit*>()) {
        shown << box->objectName() + u' ' + box->text();
    }
    shown << QStringLiteral("warning %1").arg(form.Label1->isVisible());
    return shown;
}

int AboutBoxes() {
    int count = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const auto* box = qobject_cast<const QMessageBox*>(window);
        count += box != nullptr && box->isVisible() ? 1 : 0;
    }
    return count;
}

}  // namespace

class AboutAccessTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<DecoderAccess> decoder;
    std::unique_ptr<AboutAccess> about;

private slots:
    void init() {
        form = std::make_unique<TForm1>();
        decoder = std::make_unique<DecoderAccess>(*form);
        about = std::make_unique<AboutAccess>(*form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() {
        about.reset();
        decoder.reset();
        form.reset();
    }

    void theItemStandsAfterTheDecoderInTheWindowsMenu() {
        QCOMPARE(form->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList items;
        for (const QAction* action : form->actions()) {
            items << action->text();
        }
        QCOMPARE(items, (QStringList{QStringLiteral("HEX -> decimal..."),
                                     QStringLiteral("About kova-pb-dp...")}));
    }

    void theBoxNamesTheReleaseTheLicenceAndTheNotices() {
        about->Item()->trigger();
        QMessageBox* box = about->Box();
        QVERIFY(box != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->windowTitle(), QStringLiteral("About kova-pb-dp"));
        const QStringList lines = box->text().split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("kova-pb-dp " KOVA_PROJECT_VERSION));
        QVERIFY(lines.contains(QStringLiteral("Free software under the MIT licence.")));
        QVERIFY(lines.contains(
            QStringLiteral("Third-party notices: /usr/share/doc/kova-pb-dp/copyright")));
        QVERIFY2(!box->text().contains(QStringLiteral(".invalid")), qPrintable(box->text()));
        QCOMPARE(box->textFormat(), Qt::PlainText);
    }

    void escapeClosesTheBoxAndTheWindowStaysAsItWas() {
        QTest::keyClicks(form->Edit1, QStringLiteral("12"));
        const QStringList before = Shown(*form);
        about->ShowAbout();
        QMessageBox* box = about->Box();
        QVERIFY(box != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([this] { return about->Box() == nullptr; }));
        QCOMPARE(AboutBoxes(), 0);
        QCOMPARE(Shown(*form), before);
        QVERIFY(form->isVisible());
    }

    void askingAgainBringsTheOneBoxForward() {
        about->ShowAbout();
        QMessageBox* first = about->Box();
        about->ShowAbout();
        QCOMPARE(about->Box(), first);
        QCOMPARE(AboutBoxes(), 1);
    }
};

KOVA_WIDGET_TEST_MAIN(AboutAccessTest)
#include "about_access_test.moc"
