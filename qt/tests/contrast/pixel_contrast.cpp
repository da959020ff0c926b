// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "pixel_contrast.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Turns pixels into contrast ratios: channels are linearised, weighted into a luminance, and two
// luminances are divided. A caller first finds a region's background by counting colours, then
// scans a region for the pixel furthest from it. Both scans clip their region to the image first
// and abort the run if nothing is left.
double LinearChannel(int value) {
    const double channel = value / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * LinearChannel(colour.red()) + 0.7152 * LinearChannel(colour.green()) +
           0.0722 * LinearChannel(colour.blue());
}

QRect Clipped(const QImage& image, const QRect& region) {
    const QRect clipped = region & image.rect();
    if (clipped.isEmpty()) {
        qFatal("region (%d, %d, %d x %d) lies outside the picture", region.x(), region.y(),
               region.width(), region.height());
    }
    return clipped;
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double one = RelativeLuminance(first);
    const double other = RelativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor DominantColour(const QImage& image, const QRect& region) {
    QHash<QRgb, int> counts;
    const QRect area = Clipped(image, region);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Forcing alpha to opaque makes pixels that differ only in alpha count as one colour.
            ++counts[image.pixel(x, y) | 0xFF000000U];
        }
    }
    // Dereferencing a QHash iterator gives the value, so this compares counts. Clipped()
    // guarantees at least one pixel, hence a valid iterator.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return QColor::fromRgb(most.key());
}

double StrongestContrast(const QImage& image, const QRect& region, const QColor& background) {
    // 1.0 is the lowest possible ratio, so a region of plain background returns exactly 1.
    double strongest = 1.0;
    const QRect area = Clipped(image, region);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            strongest =
                std::max(strongest, ContrastRatio(QColor::fromRgb(image.pixel(x, y)), background));
        }
    }
    return strongest;
}
