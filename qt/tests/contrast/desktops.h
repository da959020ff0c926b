// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// The desktop palettes a window is checked under: set on the application before the window is
// built, as a desktop theme does.

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <memory>

[[nodiscard]] QPalette LightDesktop();
// GNOME's Adwaita in its dark variant.
[[nodiscard]] QPalette DarkDesktop();
// White on black with cyan selection and green disabled text, as high-contrast desktop themes do.
[[nodiscard]] QPalette HighContrastDesktop();

// Adds the Qt Test data column "desktop" (a QPalette) with a row for each of them.
void AddDesktops();

// A window as it opens on a desktop with that palette: set on the application first, then the
// window built and shown.
template <typename Window>
[[nodiscard]] std::unique_ptr<Window> OpenOnDesktop(const QPalette& desktop) {
    QApplication::setPalette(desktop);
    auto window = std::make_unique<Window>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qFatal("the window was never shown");
    }
    return window;
}
