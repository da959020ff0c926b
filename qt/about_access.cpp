// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "about_access.h"

#include <QAction>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "kova/window/about.h"

AboutAccess::AboutAccess(QWidget& converterWindow)
    : converterWindow_(converterWindow),
      item_(new QAction(QString::fromLatin1(kova::window::AboutItemText), this)) {
    connect(item_, &QAction::triggered, this, &AboutAccess::ShowAbout);
    // An action of the window, listed in its context menu after the items before it.
    converterWindow.addAction(item_);
    converterWindow.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AboutAccess::ShowAbout() {
    if (box_ == nullptr) {
        const kova::window::About about = kova::window::AboutOf(kova::window::Edition::Linux);
        // Owned by the converter window until it closes; a box of its own, which the window
        // system keeps above the window, that takes no input from it.
        box_ = new QMessageBox(QMessageBox::Information, QString::fromStdString(about.title),
                               QString::fromStdString(about.Text()), QMessageBox::Ok,
                               &converterWindow_);
        box_->setTextFormat(Qt::PlainText);
        // Its text can be selected and copied, for a report of a problem.
        box_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box_->setAttribute(Qt::WA_DeleteOnClose);
        box_->setWindowModality(Qt::NonModal);
    }
    box_->show();
    box_->raise();
    box_->activateWindow();
}
