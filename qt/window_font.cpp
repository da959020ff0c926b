#include "window_font.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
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

void WidenSubstituteBoldCaption(QLabel& label) {
    QFont font = label.font();
    if (font.bold() && QFontInfo(font).family() != WindowFontFamily) {
        font.setLetterSpacing(QFont::PercentageSpacing, SubstituteBoldSpacingPercent);
        label.setFont(font);
    }
}

}  // namespace

void SubstituteWindowFontFamily() { QFont::insertSubstitution(WindowFontFamily, SubstituteFamily); }

void UseWindowFont(QWidget& window) {
    QFont font = window.font();
    font.setPixelSize(WindowFontPixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    window.setFont(font);
}

void SizeLabelToCaption(QLabel& label) {
    WidenSubstituteBoldCaption(label);
    const QFontMetrics metrics = label.fontMetrics();
    label.resize(metrics.horizontalAdvance(label.text()), metrics.height());
}
