// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "stored_look_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "window_font.h"

namespace {

// The frame grey of Windows' entries: 3.8:1 on the button face, 3.4:1 on aqua, 4.3:1 on white.
const QColor FrameColour(0x7A, 0x7A, 0x7A);
// Fusion leaves this much room between a group's title and the top of its frame.
constexpr int GroupTitleGap = 3;

// A focused control shows its frame in the selection colour.
QColor FrameColourFor(const QStyleOption& option) {
    return (option.state & QStyle::State_HasFocus) != 0 ? option.palette.color(QPalette::Highlight)
                                                        : FrameColour;
}

void DrawRectangleFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(colour);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace

StoredLookStyle::StoredLookStyle(QObject& owner)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    setParent(&owner);
}

void StoredLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (option == nullptr || painter == nullptr) {
        return;
    }
    switch (element) {
    case PE_PanelLineEdit:
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        DrawBoxFrame(*option, *painter);
        return;
    case PE_FrameLineEdit:
    case PE_Frame:
        DrawBoxFrame(*option, *painter);
        return;
    case PE_FrameGroupBox:
        DrawGroupFrame(*option, *painter);
        return;
    case PE_IndicatorRadioButton:
        DrawRadioIndicator(*option, *painter);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void StoredLookStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                   const QPalette& palette, bool enabled, const QString& text,
                                   QPalette::ColorRole textRole) const {
    const qreal shift = painter != nullptr ? DesignAlignmentShift(painter->font(), flags) : 0;
    if (shift == 0) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    painter->save();
    painter->translate(0, shift);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    painter->restore();
}

void StoredLookStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_RadioButton || button == nullptr || painter == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // An item of a choice, as Fusion draws it, with its text where subElementRect puts it: Fusion
    // draws it where its own rectangle says, which moved on Qt 6.11.
    QStyleOptionButton part(*button);
    part.rect = QProxyStyle::subElementRect(SE_RadioButtonIndicator, button, widget);
    drawPrimitive(PE_IndicatorRadioButton, &part, painter, widget);
    part.rect = subElementRect(SE_RadioButtonContents, button, widget);
    const int shift =
        part.rect.x() - QProxyStyle::subElementRect(SE_RadioButtonContents, button, widget).x();
    drawControl(CE_RadioButtonLabel, &part, painter, widget);
    if ((button->state & State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*button);
        focus.rect = QProxyStyle::subElementRect(SE_RadioButtonFocusRect, button, widget)
                         .translated(shift, 0);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

QRect StoredLookStyle::subElementRect(SubElement element, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (element != SE_RadioButtonContents || option == nullptr) {
        return QProxyStyle::subElementRect(element, option, widget);
    }
    // An item's text starts a label spacing right of its round indicator, as on Qt 6.4 and 6.8;
    // Qt 6.11 starts it a pixel closer.
    const QRect indicator =
        visualRect(option->direction, option->rect,
                   QProxyStyle::subElementRect(SE_RadioButtonIndicator, option, widget));
    const int spacing = pixelMetric(PM_RadioButtonLabelSpacing, option, widget);
    const QRect contents(indicator.left() + indicator.width() + spacing, option->rect.y(),
                         option->rect.width() - indicator.width() - spacing, option->rect.height());
    return visualRect(option->direction, option->rect, contents);
}

void StoredLookStyle::DrawBoxFrame(const QStyleOption& option, QPainter& painter) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    if (frame != nullptr && frame->lineWidth <= 0) {
        return;
    }
    DrawRectangleFrame(painter, option.rect, FrameColourFor(option));
}

QRect StoredLookStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const {
    if (control == CC_GroupBox && subControl == SC_GroupBoxFrame && option != nullptr) {
        // The frame runs from below the title to the group's bottom, worked out here from the
        // group's own rectangle and font: Fusion's frame rectangle starts at the group's top on
        // some Qt releases and below the title on others, and so may not be added to.
        const int titleHeight =
            std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
        return option->rect.adjusted(0, titleHeight + GroupTitleGap, 0, 0);
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void StoredLookStyle::DrawGroupFrame(const QStyleOption& option, QPainter& painter) {
    DrawRectangleFrame(painter, option.rect, FrameColour);
}

void StoredLookStyle::DrawRadioIndicator(const QStyleOption& option, QPainter& painter) {
    painter.save();
    // The ring is drawn without anti-aliasing, pixel by pixel as on Windows: a smoothed one-pixel
    // ring spreads over two pixels everywhere and never shows its full colour.
    const int side = std::min(option.rect.width(), option.rect.height()) - 1;
    const QRect circle(option.rect.x(), option.rect.y() + (option.rect.height() - side) / 2, side,
                       side);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(FrameColourFor(option));
    painter.setBrush(option.palette.brush(QPalette::Base));
    painter.drawEllipse(circle);
    if ((option.state & QStyle::State_On) != 0) {
        const int inset = side * 3 / 10;
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(option.palette.brush(QPalette::Text));
        painter.drawEllipse(
            QRectF(circle).adjusted(inset + 0.5, inset + 0.5, -inset + 0.5, -inset + 0.5));
    }
    painter.restore();
}
