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
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <memory>
#include <vector>

#include "contrast/pixel_contrast.h"
#include "tform1.h"

namespace {

constexpr double TextMinimum = 4.5;
constexpr double FrameMinimum = 3.0;

struct DesktopColours {
    QColor window;
    QColor text;
    QColor base;
    QColor disabledText;
    QColor highlight;
    QColor highlightedText;
};

QPalette DesktopPalette(const DesktopColours& colours) {
    QPalette palette(colours.window, colours.window);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colours.text);
        palette.setColor(QPalette::Disabled, role, colours.disabledText);
    }
    palette.setColor(QPalette::Base, colours.base);
    palette.setColor(QPalette::Highlight, colours.highlight);
    palette.setColor(QPalette::HighlightedText, colours.highlightedText);
    return palette;
}

QPalette LightDesktop() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// GNOME's Adwaita in its dark variant.
QPalette DarkDesktop() {
    return DesktopPalette({QColor(0x35, 0x35, 0x35), QColor(0xEE, 0xEE, 0xEC),
                           QColor(0x2D, 0x2D, 0x2D), QColor(0x91, 0x91, 0x90),
                           QColor(0x15, 0x53, 0x9E), QColor(0xFF, 0xFF, 0xFF)});
}

// White on black with cyan selection and green disabled text, as high-contrast desktop themes do.
QPalette HighContrastDesktop() {
    return DesktopPalette({QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xFF, 0xFF),
                           QColor(0x00, 0x00, 0x00), QColor(0x3F, 0xF2, 0x3F),
                           QColor(0x1A, 0xEB, 0xFF), QColor(0x00, 0x00, 0x00)});
}

QRect RectIn(const QWidget& form, const QWidget& widget) {
    return {widget.mapTo(&form, QPoint(0, 0)), widget.size()};
}

QRect Inset(const QRect& rect, int margin) {
    return rect.adjusted(margin, margin, -margin, -margin);
}

// A band two pixels high along the middle third of a rectangle's top edge, and the bands just
// above and below it.
QRect TopEdge(const QRect& rect, int offset) {
    return {rect.x() + rect.width() / 3, rect.y() + offset, rect.width() / 3, 2};
}

struct Measurement {
    QString what;
    double contrast;
    double minimum;
};

class WindowPicture {
public:
    WindowPicture(const TForm1& form, QImage image) : form(form), image(std::move(image)) {}

    // A text inside `region` against the background most of the region shows.
    void Text(const QString& what, const QRect& region) {
        const QColor background = DominantColour(image, region);
        measurements.push_back({what, StrongestContrast(image, region, background), TextMinimum});
    }

    // A frame's line against the window outside it and against the control's own face inside.
    void Frame(const QString& what, const QRect& line, const QRect& outside, const QRect& inside) {
        for (const QRect& beside : {outside, inside}) {
            measurements.push_back({what,
                                    StrongestContrast(image, line, DominantColour(image, beside)),
                                    FrameMinimum});
        }
    }

    void BoxFrame(const QString& what, const QWidget& box) {
        const QRect rect = RectIn(form, box);
        Frame(what, TopEdge(rect, 0), TopEdge(rect, -3), Inset(rect, 3));
    }

    [[nodiscard]] const std::vector<Measurement>& Measurements() const { return measurements; }

private:
    const TForm1& form;
    QImage image;
    std::vector<Measurement> measurements;
};

}  // namespace

class TForm1ContrastTest : public QObject {
    Q_OBJECT

private:
    QPalette desktopPalette;

    static void AddDesktops() {
        QTest::addColumn<QPalette>("desktop");
        QTest::newRow("light") << LightDesktop();
        QTest::newRow("dark") << DarkDesktop();
        QTest::newRow("high contrast") << HighContrastDesktop();
    }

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

    static void Expect(const std::vector<Measurement>& measurements) {
        for (const Measurement& measured : measurements) {
            qInfo("%-40s %5.2f:1 (at least %.1f:1)", qPrintable(measured.what), measured.contrast,
                  measured.minimum);
        }
        for (const Measurement& measured : measurements) {
            QVERIFY2(measured.contrast >= measured.minimum,
                     qPrintable(QStringLiteral("%1 stands out only %2:1")
                                    .arg(measured.what)
                                    .arg(measured.contrast, 0, 'f', 2)));
        }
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
            QStyleOptionButton option;
            option.initFrom(item);
            option.text = item->text();
            const QRect text =
                item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
            picture.Text(item->objectName(), text.translated(RectIn(*form, *item).topLeft()));
        }
        QStyleOptionGroupBox title;
        title.initFrom(form->RadioGroup1);
        title.text = form->RadioGroup1->title();
        title.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = form->RadioGroup1->style()->subControlRect(
            QStyle::CC_GroupBox, &title, QStyle::SC_GroupBoxLabel, form->RadioGroup1);
        picture.Text(QStringLiteral("RadioGroup1 title"),
                     label.translated(RectIn(*form, *form->RadioGroup1).topLeft()));
        Expect(picture.Measurements());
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

        // The group's frame: its left side, between the window outside and the items inside.
        QStyleOptionGroupBox group;
        group.initFrom(form->RadioGroup1);
        group.text = form->RadioGroup1->title();
        group.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect frame = form->RadioGroup1->style()
                                ->subControlRect(QStyle::CC_GroupBox, &group,
                                                 QStyle::SC_GroupBoxFrame, form->RadioGroup1)
                                .translated(RectIn(*form, *form->RadioGroup1).topLeft());
        const auto leftBand = [&frame](int offset) {
            return QRect(frame.x() + offset, frame.y() + frame.height() / 3, 2, frame.height() / 3);
        };
        picture.Frame(QStringLiteral("RadioGroup1 frame"), leftBand(0), leftBand(-3), leftBand(3));

        // Each item's round indicator against the group's face; the checked one's mark against
        // the unchecked one's middle.
        std::vector<QRect> indicators;
        for (QRadioButton* item : {form->RadioGroup1Write, form->RadioGroup1Read}) {
            QStyleOptionButton option;
            option.initFrom(item);
            const QRect indicator =
                item->style()
                    ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item)
                    .translated(RectIn(*form, *item).topLeft());
            indicators.push_back(indicator);
            const auto leftSide = [&indicator](int offset) {
                return QRect(indicator.x() + offset, indicator.y() + indicator.height() / 3, 3,
                             indicator.height() / 3);
            };
            picture.Frame(item->objectName() + QStringLiteral(" indicator"), leftSide(0),
                          leftSide(-4), leftSide(-4));
        }
        const QImage image = form->grab().toImage();
        const QPoint writeMiddle = indicators[0].center();
        const QPoint readMiddle = indicators[1].center();
        std::vector<Measurement> marks = picture.Measurements();
        marks.push_back({QStringLiteral("RadioGroup1Write checked mark"),
                         ContrastRatio(QColor::fromRgb(image.pixel(writeMiddle)),
                                       QColor::fromRgb(image.pixel(readMiddle))),
                         FrameMinimum});
        Expect(marks);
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
