// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

// The converter's entries are read as single-byte text. A character with no Latin-1 form
// becomes '?', which no entry accepts, so it stops the reading like any other bad character, at
// its own position.
[[nodiscard]] inline std::string EntryText(const QString& text) {
    return text.toLatin1().toStdString();
}

// The decoder's byte entry is read as UTF-8, so that a reason names any character the user
// typed, at its place counted in characters.
[[nodiscard]] inline std::string Utf8EntryText(const QString& text) {
    return text.toUtf8().toStdString();
}
