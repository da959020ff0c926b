// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Builds the window under a light, a dark and a high-contrast desktop palette (set on the
// application first, as a desktop theme does) and measures from the window's own pixels that
// every text stands out from its background by at least 4.5:1 and every control's frame by 3:1.
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

#include "contrast/desktops.h"
#include "contrast/pixel_contrast.h"
#include "contrast/window_picture.h"
#include "tform1.h"
#include "widget_test_main.h"

class TForm1ContrastTest : public QObject {
    Q_OBJECT

private:
    QPalette desktopPalette;

    // The window as it opens on a desktop with that palette, with the warning showing and every
    // box holding a converted text.
    static std::unique_ptr<TForm1> OpenUnder(const QPalette& desktop) {
        auto form = OpenOnDesktop<TForm1>(desktop);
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

        // Every label and box shows a text here.
        picture.LabelAndBoxTexts(EmptyTexts::Measured);
        picture.Text(QStringLiteral("Memo2"), Inset(RectIn(*form, *form->Memo2->viewport()), 2));
        picture.ChoiceTexts(*form->RadioGroup1);
        ExpectReadable(picture.Measurements());
    }

    void everyFrameStandsOutFromBothItsSides_data() { AddDesktops(); }
    void everyFrameStandsOutFromBothItsSides() {
        QFETCH(QPalette, desktop);
        const auto form = OpenUnder(desktop);
        WindowPicture picture(*form, form->grab().toImage());

        picture.BoxFrames();
        picture.BoxFrame(QStringLiteral("Memo2 frame"), *form->Memo2);

        // Each item's round indicator against the group's face; the checked one's mark against
        // the unchecked one's middle.
        picture.ChoiceFrames(*form->RadioGroup1);
        const QImage image = form->grab().toImage();
        const QPoint writeMiddle = RadioIndicatorRect(*form, *form->RadioGroup1Write).center();
        const QPoint readMiddle = RadioIndicatorRect(*form, *form->RadioGroup1Read).center();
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

KOVA_WIDGET_TEST_MAIN(TForm1ContrastTest)
#include "tform1_contrast_test.moc"
