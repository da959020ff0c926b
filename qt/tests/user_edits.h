// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// How the widget tests change an entry's text: as a user does, with key events and the
// clipboard, so that the window sees the signals a user's edit sends.

#include <QString>

class QLineEdit;

// Types text key by key: ASCII as keys, anything else as a key event carrying the text, as an
// input method or a compose key delivers it.
void Type(QLineEdit* edit, const QString& text);

// Replaces an entry's text the way a user does: select everything, then type (or delete, for an
// empty text).
void Retype(QLineEdit* edit, const QString& text);

// Replaces an entry's text with the clipboard's: select everything, then paste with ctrl+V.
void Paste(QLineEdit* edit, const QString& text);
