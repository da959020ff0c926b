// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Builds the decoder window under the desktop palettes the converter window is checked under
// (light, dark, high contrast) and measures from its own pixels that every text, the reason
// line included, stands out from its background by at least 4.5:1 and every frame by 3:1.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "contrast/desktops.h"
#include "contrast/window_picture.h"
#include "tform2.h"
#include "widget_test_main.h"

class TForm2ContrastTest : public QObject {
    Q_OBJECT

private:
    QPalette desktopPalette;

    // The window as it opens on a desktop with that palette, showing the results of an entry
    // and then, when `wrong`, the reason of a wrong one instead.
    static std::unique_ptr<TForm2> OpenUnder(const QPalette& desktop, bool wrong) {
        auto form = OpenOnDesktop<TForm2>(desktop);
        form->Edit1->setText(wrong ? QStringLiteral("A0 8G 01 00") : QStringLiteral("FF FF FF FF"));
        return form;
    }

private slots:
    void initTestCase() { desktopPalette = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(desktopPalette); }

    void everyTextStandsOutFromItsBackground_data() { AddDesktops(); }
    void everyTextStandsOutFromItsBackground() {
        QFETCH(QPalette, desktop);
        for (const bool wrong : {false, true}) {
            const auto form = OpenUnder(desktop, wrong);
            QCOMPARE(form->Label2->text().isEmpty(), !wrong);
            WindowPicture picture(*form, form->grab().toImage());
            // The reason line is empty while the entry is right, the result boxes while it is
            // wrong.
            picture.LabelAndBoxTexts(EmptyTexts::Skipped);
            picture.ChoiceTexts(*form->RadioGroup1);
            ExpectReadable(picture.Measurements());
        }
    }

    void everyFrameStandsOutFromBothItsSides_data() { AddDesktops(); }
    void everyFrameStandsOutFromBothItsSides() {
        QFETCH(QPalette, desktop);
        const auto form = OpenUnder(desktop, false);
        WindowPicture picture(*form, form->grab().toImage());
        picture.BoxFrames();
        picture.ChoiceFrames(*form->RadioGroup1);
        ExpectReadable(picture.Measurements());
    }
};

KOVA_WIDGET_TEST_MAIN(TForm2ContrastTest)
#include "tform2_contrast_test.moc"
