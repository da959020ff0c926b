// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "form_adapter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <utility>

#include "line_edit_guards.h"
#include "radio_group_focus.h"
#include "utf8_text.h"
#include "window_font.h"

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Name(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

FormAdapter::FormAdapter(QWidget& window, QButtonGroup& choice,
                         std::unique_ptr<kova::window::FormBehaviour> behaviour)
    : QObject(&window), choice_(choice), behaviour_(std::move(behaviour)) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        controls_.insert(control->objectName(), control);
        if (control->property("hiddenAtStart").toBool()) {
            control->hide();
        }
    }
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->isReadOnly()) {
            RefuseInputMethods(*box);
        } else {
            KeepCursorInText(*box);
        }
    }
    int item = 0;
    for (QAbstractButton* button : choice.buttons()) {
        choice.setId(button, item++);
    }
    TabToCheckedItem(choice);

    // Connected only now, so that building the window runs no handler: the controls keep their
    // stored texts until the first change.
    for (const kova::window::StoredEntry& entry : behaviour_->Entries()) {
        auto* const edit = qobject_cast<QLineEdit*>(controls_.value(Name(entry.name)));
        entries_.push_back(edit);
        if (edit != nullptr) {
            connect(edit, &QLineEdit::textChanged, this, &FormAdapter::Changed);
        }
    }
    // A click on the item already selected toggles nothing; of a move, the item selected speaks.
    connect(&choice, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
        if (checked) {
            Changed();
        }
    });
}

kova::window::Inputs FormAdapter::Inputs() const {
    kova::window::Inputs now;
    now.texts.reserve(entries_.size());
    for (const QLineEdit* entry : entries_) {
        now.texts.push_back(entry != nullptr ? Utf8Text(entry->text()) : std::string());
    }
    now.itemIndex = choice_.checkedId();
    return now;
}

void FormAdapter::Changed() const { Apply(behaviour_->Changed(Inputs())); }

void FormAdapter::Apply(const kova::window::Changes& changes) const {
    for (const kova::window::ControlChange& change : changes) {
        QWidget* const control = controls_.value(Name(change.control));
        if (control == nullptr) {
            continue;
        }
        if (change.aspect == kova::window::ControlChange::Aspect::Visible) {
            control->setVisible(change.visible);
        } else if (auto* const box = qobject_cast<QLineEdit*>(control)) {
            box->setText(FromUtf8(change.text));
            box->setCursorPosition(0);
        } else if (auto* const label = qobject_cast<QLabel*>(control)) {
            const QString text = FromUtf8(change.text);
            if (label->text() == text) {
                continue;
            }
            label->setText(text);
            SizeLabelToCaption(*label);
            if (label->property("announced").toBool()) {
                for (QLineEdit* entry : entries_) {
                    if (entry != nullptr) {
                        entry->setAccessibleDescription(text);
                    }
                }
            }
        }
    }
}
