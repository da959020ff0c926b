// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "desktops.h"

#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

namespace {

// Builds three palettes and registers them as rows of a data-driven test. The light one is asked
// of Qt's Fusion style, while the dark and high-contrast ones are made from six fixed colours by
// one shared helper. The rows are filled by calling the same functions that tests can call
// directly.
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
        // Must follow the line above: setColor without a group writes every colour group, so in
        // the other order the disabled text would be overwritten with the normal one.
        palette.setColor(QPalette::Disabled, role, colours.disabledText);
    }
    palette.setColor(QPalette::Base, colours.base);
    palette.setColor(QPalette::Highlight, colours.highlight);
    palette.setColor(QPalette::HighlightedText, colours.highlightedText);
    return palette;
}

}  // namespace

QPalette LightDesktop() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette DarkDesktop() {
    return DesktopPalette({QColor(0x35, 0x35, 0x35), QColor(0xEE, 0xEE, 0xEC),
                           QColor(0x2D, 0x2D, 0x2D), QColor(0x91, 0x91, 0x90),
                           QColor(0x15, 0x53, 0x9E), QColor(0xFF, 0xFF, 0xFF)});
}

QPalette HighContrastDesktop() {
    return DesktopPalette({QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xFF, 0xFF),
                           QColor(0x00, 0x00, 0x00), QColor(0x3F, 0xF2, 0x3F),
                           QColor(0x1A, 0xEB, 0xFF), QColor(0x00, 0x00, 0x00)});
}

void AddDesktops() {
    // The column has to exist before the first row, and each row must stream exactly one QPalette.
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("light") << LightDesktop();
    QTest::newRow("dark") << DarkDesktop();
    QTest::newRow("high contrast") << HighContrastDesktop();
}
