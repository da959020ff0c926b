// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "stored_look_window.h"

#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>

#include "start_in_view.h"
#include "stored_line_pitch.h"
#include "stored_look.h"
#include "window_font.h"
#include "window_icon.h"

StoredLookWindow::StoredLookWindow(QWidget* parent) : QWidget(parent) {
    UseWindowFont(*this);
    UseStoredPalette(*this);
}

void StoredLookWindow::FinishStoredLook() {
    UseStoredStyle(*this);
    for (QLabel* label : findChildren<QLabel*>()) {
        SizeLabelToCaption(*label);
    }
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>()) {
        KeepStoredLinePitch(*memo);
    }
    KeepMarkedBoxesStartInView(*this);
}

void StoredLookWindow::changeEvent(QEvent* event) {
    // The stored layout gives the window its font in points before it builds the controls; the
    // window font replaces it at once, so no control is laid out in a font it does not keep.
    if (event->type() == QEvent::FontChange) {
        UseWindowFont(*this);
    }
    QWidget::changeEvent(event);
}

void StoredLookWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The icon goes to the window system once the window is up, from the message loop: on X11
    // each of its sizes is converted and sent before a window that has it is mapped, and the
    // window manager takes an icon set later as it takes any change of it.
    if (!iconRequested_) {
        iconRequested_ = true;
        QMetaObject::invokeMethod(
            this, [this] { setWindowIcon(ProgramIcon()); }, Qt::QueuedConnection);
    }
}
