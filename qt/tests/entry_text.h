// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

#include "utf8_text.h"

// How the tests and benchmarks work out, with the core alone, what the window must show: the
// converter's entries read as single-byte text, a character with no Latin-1 form as '?' (which no
// entry accepts, so it stops the reading like any other bad character, at its own position). The
// window hands its texts to its portable behaviour as UTF-8, which reads them the same way; the
// tests check that it does.
[[nodiscard]] inline std::string EntryText(const QString& text) {
    return text.toLatin1().toStdString();
}

// The decoder's byte entry is read as UTF-8, so that a reason names any character the user
// typed, at its place counted in characters; a lone surrogate, no character, as '?' there too.
[[nodiscard]] inline std::string Utf8EntryText(const QString& text) { return Utf8Text(text); }
