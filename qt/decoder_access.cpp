// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "decoder_access.h"

#include <QAction>
#include <QString>
#include <QWidget>

DecoderAccess::DecoderAccess(QWidget& converterWindow)
    : item_(new QAction(QString::fromLatin1(ItemText), this)) {
    item_->setShortcut(QKeySequence(Shortcut));
    // Some desktops' styles leave shortcuts out of context menus; this one is how keyboard users
    // learn of it.
    item_->setShortcutVisibleInContextMenu(true);
    connect(item_, &QAction::triggered, this, &DecoderAccess::OpenDecoder);
    // An action of the window: its shortcut works wherever the focus is in the window, and the
    // window's own context menu lists it. Controls with menus of their own (the entries) keep
    // them; the others pass the request on to the window.
    converterWindow.addAction(item_);
    converterWindow.setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Out of line, where TForm2 is complete for the unique_ptr.
DecoderAccess::~DecoderAccess() = default;

void DecoderAccess::OpenDecoder() {
    if (!decoder_) {
        decoder_ = std::make_unique<TForm2>();
        // The converter window alone decides when the program ends: closing it ends the program
        // whether the decoder is open or not.
        decoder_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    if (decoder_->isMinimized()) {
        decoder_->setWindowState(decoder_->windowState() & ~Qt::WindowMinimized);
    }
    decoder_->show();
    decoder_->raise();
    decoder_->activateWindow();
}
