// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "window_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace {

const QString WindowFontFamily = QStringLiteral("MS Sans Serif");
const QString SubstituteFamily = QStringLiteral("Liberation Sans");
constexpr int WindowFontPixelSize = 11;
// MS Sans Serif's bold face runs about 8% wider than its regular one; Liberation Sans Bold hardly
// does. Wider letter spacing keeps the bold headings at their stored widths.
constexpr qreal SubstituteBoldSpacingPercent = 108;

// The family the window's text is drawn in on this machine. Naming the installed family, rather
// than the missing one with a substitute, spares the font database a second search for the
// fonts that stand in for missing characters. The list of installed families is read without
// asking fontconfig to resolve the name, which runs its whole configuration each time.
QString InstalledWindowFontFamily() {
    return QFontDatabase::families().contains(WindowFontFamily, Qt::CaseInsensitive)
               ? WindowFontFamily
               : SubstituteFamily;
}

void WidenSubstituteBoldCaption(QLabel& label) {
    QFont font = label.font();
    if (font.bold() && font.family() != WindowFontFamily) {
        font.setLetterSpacing(QFont::PercentageSpacing, SubstituteBoldSpacingPercent);
        label.setFont(font);
    }
}

}  // namespace

void UseWindowFont(QWidget& window) {
    QFont font = window.font();
    const QString family = InstalledWindowFontFamily();
    if (font.family() == family && font.pixelSize() == WindowFontPixelSize &&
        font.hintingPreference() == QFont::PreferFullHinting) {
        return;
    }
    font.setFamilies({family});
    font.setPixelSize(WindowFontPixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    window.setFont(font);
}

void SizeLabelToCaption(QLabel& label) {
    WidenSubstituteBoldCaption(label);
    const QFontMetrics metrics = label.fontMetrics();
    label.resize(metrics.horizontalAdvance(label.text()), metrics.height());
}

double DesignAlignmentShift(const QFont& font, int flags) {
    const QFontMetricsF drawn(font);
    QFont unhinted(font);
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF designed(unhinted);
    if ((flags & Qt::AlignBottom) != 0) {
        return drawn.descent() - designed.descent();
    }
    const qreal ascentShift = designed.ascent() - drawn.ascent();
    if ((flags & Qt::AlignVCenter) != 0) {
        return (drawn.height() - designed.height()) / 2 + ascentShift;
    }
    return ascentShift;
}
