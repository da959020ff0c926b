// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "window_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QWidget>

#include "pixel_contrast.h"

// Finds where controls lie in a window and measures their contrast at those places in a picture of
// it. Geometry is read from the live window at each call while the picture stays fixed, so the
// window must keep the layout it had when pictured, and the picture needs one pixel per window
// coordinate. Each measurement is appended to a list with its minimum, and nothing fails until
// that list is checked at the end.
QRect RectIn(const QWidget& window, const QWidget& widget) {
    return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

QRect Inset(const QRect& rect, int margin) {
    return rect.adjusted(margin, margin, -margin, -margin);
}

// A rectangle at x 10, 90 wide, gives columns 40 to 69, clear of the corners. One narrower than 3
// gives an empty band, which the pixel functions treat as fatal.
QRect TopEdge(const QRect& rect, int offset) {
    return {rect.x() + rect.width() / 3, rect.y() + offset, rect.width() / 3, 2};
}

QRect RadioTextRect(const QWidget& window, const QRadioButton& item) {
    QStyleOptionButton option;
    option.initFrom(&item);
    option.text = item.text();
    const QRect text = item.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &item);
    return text.translated(RectIn(window, item).topLeft());
}

QRect RadioIndicatorRect(const QWidget& window, const QRadioButton& item) {
    QStyleOptionButton option;
    option.initFrom(&item);
    return item.style()
        ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &item)
        .translated(RectIn(window, item).topLeft());
}

namespace {

QRect GroupSubControlRect(const QWidget& window, const QGroupBox& group, QStyle::SubControl part) {
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    // The style sizes the label rectangle from this text, so the title must be copied in by hand;
    // initFrom() fills in only the general widget state.
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return group.style()
        ->subControlRect(QStyle::CC_GroupBox, &option, part, &group)
        .translated(RectIn(window, group).topLeft());
}

}  // namespace

QRect GroupTitleRect(const QWidget& window, const QGroupBox& group) {
    return GroupSubControlRect(window, group, QStyle::SC_GroupBoxLabel);
}

QRect GroupFrameRect(const QWidget& window, const QGroupBox& group) {
    return GroupSubControlRect(window, group, QStyle::SC_GroupBoxFrame);
}

void WindowPicture::Text(const QString& what, const QRect& region) {
    // Background and text are found in the same region, so the text must cover fewer pixels than
    // its background. Any other line inside the region would be measured as if it were text.
    const QColor background = DominantColour(image_, region);
    measurements_.push_back({what, StrongestContrast(image_, region, background), TextMinimum});
}

void WindowPicture::Frame(const QString& what, const QRect& line, const QRect& outside,
                          const QRect& inside) {
    // Adds two entries under the same name, outside first and then inside, so a line has to reach
    // the minimum against both neighbours.
    for (const QRect& beside : {outside, inside}) {
        measurements_.push_back(
            {what, StrongestContrast(image_, line, DominantColour(image_, beside)), FrameMinimum});
    }
}

void WindowPicture::BoxFrame(const QString& what, const QWidget& box) {
    const QRect rect = RectIn(window_, box);
    // For a box at y 40 the line is rows 40 and 41, and the outside is rows 37 and 38. Row 39 is
    // left out, so a blended pixel next to the line does not count as background. The inside may
    // contain text, as only its commonest colour is used.
    Frame(what, TopEdge(rect, 0), TopEdge(rect, -3), Inset(rect, 3));
}

void WindowPicture::GroupFrame(const QString& what, const QGroupBox& group) {
    const QRect frame = GroupFrameRect(window_, group);
    const auto leftBand = [&frame](int offset) {
        return QRect(frame.x() + offset, frame.y() + frame.height() / 3, 2, frame.height() / 3);
    };
    // With the frame at x 20 the line is columns 20 and 21, the outside 17 and 18, the inside 23
    // and 24. The middle third of the height keeps clear of corners and of a title at the top.
    Frame(what, leftBand(0), leftBand(-3), leftBand(3));
}

void WindowPicture::RadioIndicator(const QString& what, const QRadioButton& item) {
    const QRect indicator = RadioIndicatorRect(window_, item);
    const auto leftSide = [&indicator](int offset) {
        return QRect(indicator.x() + offset, indicator.y() + indicator.height() / 3, 3,
                     indicator.height() / 3);
    };
    // The same band, ending one column short of the indicator, is passed as both outside and
    // inside. Each indicator therefore adds two equal entries, and its own interior is never used
    // as a background.
    Frame(what, leftSide(0), leftSide(-4), leftSide(-4));
}

void WindowPicture::LabelAndBoxTexts(EmptyTexts empty) {
    const bool skipEmpty = empty == EmptyTexts::Skipped;
    for (const QLabel* label : window_.findChildren<QLabel*>()) {
        if (!skipEmpty || !label->text().isEmpty()) {
            Text(label->objectName(), RectIn(window_, *label));
        }
    }
    for (const QLineEdit* box : window_.findChildren<QLineEdit*>()) {
        if (!skipEmpty || !box->text().isEmpty()) {
            // The inset keeps the box's frame out of the region; otherwise a strong frame could
            // pass for readable text.
            Text(box->objectName(), Inset(RectIn(window_, *box), 3));
        }
    }
}

void WindowPicture::ChoiceTexts(const QGroupBox& group) {
    for (const QRadioButton* item : group.findChildren<QRadioButton*>()) {
        Text(item->objectName(), RadioTextRect(window_, *item));
    }
    Text(group.objectName() + QStringLiteral(" title"), GroupTitleRect(window_, group));
}

void WindowPicture::BoxFrames() {
    for (const QLineEdit* box : window_.findChildren<QLineEdit*>()) {
        BoxFrame(box->objectName() + QStringLiteral(" frame"), *box);
    }
}

void WindowPicture::ChoiceFrames(const QGroupBox& group) {
    GroupFrame(group.objectName() + QStringLiteral(" frame"), group);
    for (const QRadioButton* item : group.findChildren<QRadioButton*>()) {
        RadioIndicator(item->objectName() + QStringLiteral(" indicator"), *item);
    }
}

void ExpectReadable(const std::vector<Measurement>& measurements) {
    // Everything is printed before anything is checked, because QVERIFY2 returns from this
    // function at the first failure and the remaining values would be lost.
    for (const Measurement& measured : measurements) {
        qInfo("%-40s %5.2f:1 (at least %.1f:1)", qPrintable(measured.what), measured.contrast,
              measured.minimum);
    }
    for (const Measurement& measured : measurements) {
        // The unrounded ratio is compared: 4.496 prints as 4.50 and still fails a minimum of 4.5.
        QVERIFY2(measured.contrast >= measured.minimum,
                 qPrintable(QStringLiteral("%1 stands out only %2:1")
                                .arg(measured.what)
                                .arg(measured.contrast, 0, 'f', 2)));
    }
}
