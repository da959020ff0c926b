// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

class QFont;
class QLabel;
class QWidget;

// The window's font is MS Sans Serif at 11 pixels, fully hinted as on the Windows desktop the
// layout was drawn on. Where that family is missing (anywhere but Windows), Liberation Sans
// comes closest to its widths, so the captions keep their stored sizes.

// The stored font's line height at 96 dots per inch (the form's TextHeight), in pixels: Windows
// steps the lines of a memo by it.
inline constexpr int WindowTextHeight = 13;

// Sets the window font's family, pixel size and hinting, unless it has them already; the
// controls inherit it. Call again on each change of the window's font, before the controls are
// built: then each control lays out its text once, in the font it keeps.
void UseWindowFont(QWidget& window);

// How far a line of text in `font`, aligned in a box by `flags` (Qt::AlignTop, AlignVCenter or
// AlignBottom), must move to sit where the font's design puts it. Qt aligns text by the metrics
// of the face it draws with: Qt 6.4 keeps a fully hinted face's fractional ascent and descent,
// later releases round them to whole pixels first, which put a caption centred in a box an odd
// number of pixels high one row lower. An unhinted face keeps the font's own fractional metrics
// on every release. None on Qt 6.4.
[[nodiscard]] double DesignAlignmentShift(const QFont& font, int flags);

// Sizes a label to its caption's text, as self-sizing labels do; its top-left corner stays.
void SizeLabelToCaption(QLabel& label);
