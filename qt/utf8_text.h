// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>
#include <string>

// An entry's text as UTF-8, the same on every Qt release: a lone surrogate, which no character
// is (an input method or a paste can still leave one), is written as '?', a character no entry
// accepts, at its own place. Qt 6.4 writes it so; later releases leave it out of their UTF-8, so
// the characters after it moved a place forward and "\uDF22" "9" read as 9.
[[nodiscard]] std::string Utf8Text(QStringView text);
