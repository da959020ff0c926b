// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QString>
#include <string_view>

// Shows a result text, which the core gives in plain ASCII, from its start. setText leaves the
// cursor at the end, which scrolls a box narrower than its text to the end of it; the first
// characters are the ones that matter (the opcode bytes in the narrow opcode boxes).
inline void ShowResult(QLineEdit& box, std::string_view text) {
    box.setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    box.setCursorPosition(0);
}
