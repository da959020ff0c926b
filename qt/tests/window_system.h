// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// What the window system under a widget test decides for itself. The widget tests run on Qt's
// offscreen platform and again as clients of a headless Wayland compositor. On Wayland the
// compositor places windows, and one without a seat (no keyboard, as a headless one is) never
// gives a window keyboard focus and keeps no clipboard. The tests that need those skip there,
// and only there; everywhere else they must pass.

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QTest>
#include <QWidget>

[[nodiscard]] inline bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Shows the window and waits until the window system has put it on the screen.
[[nodiscard]] inline bool ShowAndWaitUntilExposed(QWidget& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Activates the window and waits until it has keyboard focus.
[[nodiscard]] inline bool Activate(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window) && window.isActiveWindow();
}

[[nodiscard]] inline bool ClipboardHolds(const QString& probe) {
    QApplication::clipboard()->setText(probe);
    return QApplication::clipboard()->text() == probe;
}

#define KOVA_SKIP_ON_SEATLESS_WAYLAND(available, what)              \
    do {                                                            \
        if (!(available) && OnWayland()) {                          \
            QSKIP("this Wayland compositor has no seat, so " what); \
        }                                                           \
    } while (false)
