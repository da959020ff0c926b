// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

class QPlainTextEdit;

// Steps the memo's lines by the stored font's line height, the way Windows steps a memo's lines,
// instead of by the height Qt works out for the font that stands in for it: Qt 6.4 gives
// Liberation Sans at 11 pixels 12.64 pixels and rounds a line up to 13, later releases round the
// font's metrics first and give 12. The memo's text is fixed, so no line is taller than that.
void KeepStoredLinePitch(QPlainTextEdit& memo);
