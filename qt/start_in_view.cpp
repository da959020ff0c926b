// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "start_in_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {

bool ByKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

class StartInView : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) {
            return false;
        }
        // The box handles the focus change first: entered by the keyboard, it selects its whole
        // text, which puts the cursor at the end and scrolls the end into view.
        watched->event(event);
        auto* const box = static_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        const auto length = static_cast<int>(box->text().size());
        if (event->type() == QEvent::FocusIn) {
            if (ByKeyboard(reason) && box->selectionStart() == 0 &&
                box->selectionLength() == length && length > 0) {
                // The same selection, taken from its end back to the start.
                box->setSelection(length, -length);
            }
        } else if (reason != Qt::PopupFocusReason) {
            box->setCursorPosition(0);
        }
        return true;
    }
};

}  // namespace

void KeepStartInView(QLineEdit& box) { box.installEventFilter(new StartInView(&box)); }

void KeepMarkedBoxesStartInView(QWidget& window) {
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->property(KeepsStartInViewProperty).toBool()) {
            KeepStartInView(*box);
        }
    }
}
