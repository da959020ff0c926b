// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// Fusion, whatever style the desktop prefers, with the controls' frames drawn dark enough to
// stand out from the button face and from the boxes' faces by at least 3:1. Fusion derives its
// frames from the window colour and reaches only about 2:1; its group frame is a faint shadow.
class StoredLookStyle : public QProxyStyle {
public:
    // Owned by `owner`, and so destroyed with the window that uses it.
    explicit StoredLookStyle(QObject& owner);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A caption, an item's text, a title: where the font's design puts it in its box.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // An item of a choice: its indicator, its text beside it and its focus frame.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // Where an item's text starts, the same on every release.
    [[nodiscard]] QRect subElementRect(SubElement element, const QStyleOption* option,
                                       const QWidget* widget = nullptr) const override;
    // A group's frame: what Fusion draws the frame around, and so where its line runs.
    [[nodiscard]] QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl subControl,
                                       const QWidget* widget = nullptr) const override;

private:
    void DrawBoxFrame(const QStyleOption& option, QPainter& painter) const;
    static void DrawGroupFrame(const QStyleOption& option, QPainter& painter);
    static void DrawRadioIndicator(const QStyleOption& option, QPainter& painter);
};
