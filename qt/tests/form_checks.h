// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Checks that hold for either window built from its stored layout, whichever window it is: a
// control found by its name, the window's caption, size and place, labels at their stored places
// and near their stored widths, boxes with their stored places and settings, the window font, the
// choice laid out in one column and the order Tab walks. Each test keeps its own table of what
// its window stores. The checks fail the running test the way QCOMPARE does; a test that goes on
// after one asks QTest::currentTestFailed().

#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPoint>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <span>

// A control of the window by its object name; the test cannot go on without it.
template <typename Widget>
[[nodiscard]] Widget* Control(const QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

// The caption, the client area's size and, where the window system tells it, the place the
// window opens at; and that the user may resize it.
void ExpectStoredWindow(const QWidget& window, const QString& title, QSize size, QPoint place);

struct StoredLabel {
    const char* name;
    QRect geometry;
    const char* caption;
};

// Each label shows its stored caption at its stored place, and is no name a screen reader reads
// for another control.
void ExpectLabelsAtTheirPlaces(const QWidget& window, std::span<const StoredLabel> labels);

// Labels size themselves to their captions: in the window font that stays within a tenth of the
// stored width, and a line high.
void ExpectLabelsNearTheirStoredWidths(const QWidget& window, std::span<const StoredLabel> labels);

// No label sized to its caption runs under a box it stood clear of in the stored layout. A box is
// any entry of the test's own table with a `name` and a stored `geometry`.
template <typename Box>
void ExpectLabelsClearOfBoxes(const QWidget& window, std::span<const StoredLabel> labels,
                              std::span<const Box> boxes) {
    for (const StoredLabel& stored : labels) {
        const QLabel* label = Control<QLabel>(window, stored.name);
        for (const Box& box : boxes) {
            if (!stored.geometry.intersects(box.geometry)) {
                QVERIFY2(!label->geometry().intersects(box.geometry),
                         qPrintable(QStringLiteral("%1 runs under %2")
                                        .arg(QLatin1String(stored.name), QLatin1String(box.name))));
            }
        }
    }
}

// A box at its stored place, read-only or not, reached by Tab; a read-only box on its cyan face,
// an entry on the window's own.
void ExpectBoxPlaceAndSettings(const QWidget& window, const QLineEdit& box, const QRect& geometry,
                               bool readOnly);

// The window font: 11 pixels of MS Sans Serif where it is installed, else of its metric twin.
void ExpectWindowFont(const QFont& font);

// A window given a point-sized font (as a desktop's font change would give it) keeps its
// 11-pixel, fully hinted font, and so do the controls named.
void ExpectFontKeptWhenGivenAnother(QWidget& window,
                                    std::initializer_list<const QWidget*> controls);

// The choice's two items stand one above the other, inside their group.
// Each item's text starts the style's label spacing right of its round indicator, on every Qt
// release (Qt 6.11's Fusion starts it a pixel closer).
void ExpectItemTextBesideIndicator(const QRadioButton& item);

void ExpectChoiceInOneColumn(const QGroupBox& group, const QRadioButton& upper,
                             const QRadioButton& lower);

// Gives the control the focus, presses Tab there and returns the control the focus moves to.
[[nodiscard]] QWidget* FocusAfterTabFrom(QWidget* control);

// The object names of the control with the focus and of each one Tab moves the focus to.
[[nodiscard]] QStringList FocusAlongTab(const QWidget& window, int presses);
