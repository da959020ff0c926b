// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "stored_look.h"

#include <QPalette>
#include <QWidget>

#include "stored_look_style.h"

namespace {

// The Windows desktop colours the layout names: button face, window text, window (the entries'
// face) and grey text.
const QColor ButtonFace(0xF0, 0xF0, 0xF0);
const QColor WindowText(0x00, 0x00, 0x00);
const QColor WindowFace(0xFF, 0xFF, 0xFF);
// Disabled text, as in the instructions memo: grey on the button face at 5.2:1, the way a
// disabled memo reads on Windows, where Qt's own default grey reads at 1.6:1.
const QColor DisabledText(0x64, 0x64, 0x64);
// Selected text: white on a blue dark enough for 5.7:1 (Windows 11's accent colour).
const QColor Selection(0x00, 0x67, 0xC0);
const QColor SelectedText(0xFF, 0xFF, 0xFF);

QPalette StoredPalette() {
    QPalette palette(ButtonFace, ButtonFace);  // derives the 3D shades from the button face
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, WindowFace);
        palette.setColor(group, QPalette::AlternateBase, ButtonFace);
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
            palette.setColor(group, role, WindowText);
        }
    }
    // A disabled box shows its text in grey on the button face, like the disabled memo on Windows.
    palette.setColor(QPalette::Disabled, QPalette::Base, ButtonFace);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Disabled, role, DisabledText);
    }
    palette.setColor(QPalette::Highlight, Selection);
    palette.setColor(QPalette::HighlightedText, SelectedText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, DisabledText);
    palette.setColor(QPalette::ToolTipBase, WindowFace);
    return palette;
}

}  // namespace

void UseStoredPalette(QWidget& window) {
    // Every role is set in every group, so nothing of the desktop palette shows through; the
    // controls' own colours from the layout (aqua, red) still win over it.
    window.setPalette(StoredPalette());
}

void UseStoredStyle(QWidget& window) {
    auto* style = new StoredLookStyle(window);
    window.setStyle(style);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->setStyle(style);
    }
}
