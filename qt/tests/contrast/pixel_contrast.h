// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Contrast measured from a window's pixels, the way the web's accessibility guidelines define it:
// (L1 + 0.05) / (L2 + 0.05) of the two colours' relative luminances, from 1 (the same colour) to
// 21 (black on white). Text needs 4.5:1 against its background, a control's frame 3:1.

#include <QColor>
#include <QImage>
#include <QRect>

[[nodiscard]] double ContrastRatio(const QColor& first, const QColor& second);

// The colour most pixels of the region have: the background behind a text or beside a frame.
[[nodiscard]] QColor DominantColour(const QImage& image, const QRect& region);

// The contrast of the region's pixel that stands out most from `background`: a text's stems or a
// frame's line. Anti-aliased edges are paler; the stems and straight lines carry the full colour.
[[nodiscard]] double StrongestContrast(const QImage& image, const QRect& region,
                                       const QColor& background);
