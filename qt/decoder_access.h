// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QObject>
#include <memory>

#include "tform2.h"

class QAction;
class QWidget;

// How the decoder window is reached from the converter window, which stays as it is: an item
// "HEX -> decimal..." in the context menu of the window's face (its labels, the choice and the
// memo included; the entries keep their own menus), with its shortcut shown beside it, the
// shortcut working anywhere in the window. There is one decoder window at most: asking again
// brings it forward, restored if it was minimised. It is a top-level window of its own and
// not modal; closing it leaves the converter window, and closing the converter window ends the
// program even while the decoder is open.
class DecoderAccess : public QObject {
    Q_OBJECT

public:
    static constexpr const char* ItemText = "HEX -> decimal...";
    // Ctrl+D deletes a character in a Linux entry, Ctrl+H is Replace; with Shift, D is free in
    // the entries' key bindings and in the usual desktops' shortcuts.
    static constexpr QKeyCombination Shortcut{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_D};

    explicit DecoderAccess(QWidget& converterWindow);
    ~DecoderAccess() override;
    DecoderAccess(const DecoderAccess&) = delete;
    DecoderAccess& operator=(const DecoderAccess&) = delete;
    DecoderAccess(DecoderAccess&&) = delete;
    DecoderAccess& operator=(DecoderAccess&&) = delete;

    // Opens the decoder window, built at the first call, or brings it forward.
    void OpenDecoder();

    [[nodiscard]] QAction* Item() const { return item_; }
    // The decoder window; null until it is first opened.
    [[nodiscard]] TForm2* Decoder() const { return decoder_.get(); }

private:
    QAction* item_;
    std::unique_ptr<TForm2> decoder_;
};
