// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "line_edit_guards.h"

#include <QEvent>
#include <QInputMethodQueryEvent>

namespace {

class InputMethodRefusal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethodQuery) {
            // The box answers every query it was asked, then withdraws its offer.
            watched->event(event);
            static_cast<QInputMethodQueryEvent*>(event)->setValue(Qt::ImEnabled, false);
            return true;
        }
        // A commit may still arrive late, after the focus has moved here from an entry.
        return event->type() == QEvent::InputMethod;
    }
};

}  // namespace

void RefuseInputMethods(QLineEdit& box) { box.installEventFilter(new InputMethodRefusal(&box)); }

void KeepCursorInText(QLineEdit& entry) {
    const auto clamp = [&entry] {
        const auto end = static_cast<int>(entry.text().size());
        if (entry.cursorPosition() > end) {
            entry.setCursorPosition(end);
        }
    };
    QObject::connect(&entry, &QLineEdit::textChanged, &entry, clamp);
    QObject::connect(&entry, &QLineEdit::cursorPositionChanged, &entry, clamp);
}
