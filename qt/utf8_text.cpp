// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "utf8_text.h"

#include <QString>

std::string Utf8Text(QStringView text) {
    QString whole;
    whole.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text[at];
        if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            whole.append(unit);
            whole.append(text[++at]);
        } else if (unit.isSurrogate()) {
            whole.append(QLatin1Char('?'));
        } else {
            whole.append(unit);
        }
    }
    return whole.toStdString();
}
