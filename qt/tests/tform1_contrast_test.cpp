// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Builds the window under a light, a dark and a high-contrast desktop palette (set on the
// application first, as a desktop theme does) and measures from the window's own pixels that
// every text stands out from its background by at least 4.5:1 and every control's frame by 3:1.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

#include "contrast/desktops.h"
#include "contrast/pixel_contrast.h"
#include "contrast/window_picture.h"
#include "tform1.h"

class TForm1ContrastTest : public QObject {
    Q_OBJECT

private:
    QPalette desktopPalette;

    // The window as it opens on a desktop with that palette, with the warning showing and every
    // box holding a converted text.
    static std::unique_ptr<TForm1> OpenUnder(const QPalette& desktop) {
        QApplication::setPalette(desktop);
        auto form = std::make_unique<TForm1>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) {
            qFatal("the window was never shown");
        }
        form->Edit6->setText(QStringLiteral("100000"));
        form->Edit1->setText(QStringLiteral("9999999999"));  // the last change shows the warning
        return form;
    }

private slots:
    void initTestCase() { desktopPalette = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(desktopPalette); }

    void everyTextStandsOutFromItsBackground_data() { AddDesktops(); }
    void everyTextStandsOutFromItsBackground() {
        QFETCH(QPalette, desktop);
        const auto form = OpenUnder(desktop);
        QVERIFY(form->Label1->isVisible());
        WindowPicture picture(*form, form->grab().toImage());

        for (const QLabel* label : form->findChildren<QLabel*>()) {
            picture.Text(label->objectName(), RectIn(*form, *label));
        }
        for (const QLineEdit* box : form->findChildren<QLineEdit*>()) {
            picture.Text(box->objectName(), Inset(RectIn(*form, *box), 3));
        }
        picture.Text(QStringLiteral("Memo2"), Inset(RectIn(*form, *form->Memo2->viewport()), 2));
        for (QRadioButton* item : {form->RadioGroup1Write, form->RadioGroup1Read}) {
            picture.Text(item->objectName(), RadioTextRect(*form, *item));
        }
        picture.Text(QStringLiteral("RadioGroup1 title"),
                     GroupTitleRect(*form, *form->RadioGroup1));
        ExpectReadable(picture.Measurements());
    }

    void everyFrameStandsOutFromBothItsSides_data() { AddDesktops(); }
    void everyFrameStandsOutFromBothItsSides() {
        QFETCH(QPalette, desktop);
        const auto form = OpenUnder(desktop);
        WindowPicture picture(*form, form->grab().toImage());

        for (const QLineEdit* box : form->findChildren<QLineEdit*>()) {
            picture.BoxFrame(box->objectName() + QStringLiteral(" frame"), *box);
        }
        picture.BoxFrame(QStringLiteral("Memo2 frame"), *form->Memo2);

        picture.GroupFrame(QStringLiteral("RadioGroup1 frame"), *form->RadioGroup1);

        // Each item's round indicator against the group's face; the checked one's mark against
        // the unchecked one's middle.
        std::vector<QRect> indicators;
        for (QRadioButton* item : {form->RadioGroup1Write, form->RadioGroup1Read}) {
            indicators.push_back(RadioIndicatorRect(*form, *item));
            picture.RadioIndicator(item->objectName() + QStringLiteral(" indicator"), *item);
        }
        const QImage image = form->grab().toImage();
        const QPoint writeMiddle = indicators[0].center();
        const QPoint readMiddle = indicators[1].center();
        std::vector<Measurement> marks = picture.Measurements();
        marks.push_back({QStringLiteral("RadioGroup1Write checked mark"),
                         ContrastRatio(QColor::fromRgb(image.pixel(writeMiddle)),
                                       QColor::fromRgb(image.pixel(readMiddle))),
                         FrameMinimum});
        ExpectReadable(marks);
    }

    void memoStaysDisabled_data() { AddDesktops(); }
    void memoStaysDisabled() {
        QFETCH(QPalette, desktop);
        const auto form = OpenUnder(desktop);
        const QString text = form->Memo2->toPlainText();
        QVERIFY(!form->Memo2->isEnabled());
        QTest::mouseClick(form->Memo2->viewport(), Qt::LeftButton);
        QTest::keyClicks(form->Memo2, QStringLiteral("typed"));
        QVERIFY(!form->Memo2->hasFocus());
        QCOMPARE(form->Memo2->toPlainText(), text);
    }
};

QTEST_MAIN(TForm1ContrastTest)
#include "tform1_contrast_test.moc"
