// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "drawn_look.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Frame lines and text are dark on the light faces of the stored look; anti-aliased edges of
// text are lighter, and a run of ink needs only its darker pixels.
constexpr int DarkGrey = 0xB0;

bool IsDark(QRgb pixel) { return qGray(pixel) < DarkGrey; }

// The widget as it draws itself at `scale` device pixels to its own pixel.
QImage DrawnAt(QWidget& widget, qreal scale) {
    QImage picture(QSize(qRound(widget.width() * scale), qRound(widget.height() * scale)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    widget.render(&painter);
    return picture;
}

struct Run {
    int first;
    int last;
};

// The longest run of dark pixels down column `x`.
std::optional<Run> LongestDarkRun(const QImage& picture, int x) {
    std::optional<Run> longest;
    std::optional<int> start;
    for (int y = 0; y <= picture.height(); ++y) {
        const bool dark = y < picture.height() && IsDark(picture.pixel(x, y));
        if (dark && !start) {
            start = y;
        } else if (!dark && start) {
            if (!longest || y - 1 - *start > longest->last - longest->first) {
                longest = Run{*start, y - 1};
            }
            start.reset();
        }
    }
    return longest;
}

bool RowHasInk(const QImage& picture, int y, int left, int right) {
    for (int x = left; x <= right; ++x) {
        if (IsDark(picture.pixel(x, y))) {
            return true;
        }
    }
    return false;
}

// The first rows of the bands of rows that hold ink, between `left` and `right`.
std::vector<int> InkBandTops(const QImage& picture, const QRect& area) {
    std::vector<int> tops;
    bool inBand = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool ink = RowHasInk(picture, y, area.left(), area.right());
        if (ink && !inBand) {
            tops.push_back(y);
        }
        inBand = ink;
    }
    return tops;
}

QRect Scaled(const QRect& rect, qreal scale) {
    return {
        QPoint(qRound(rect.left() * scale), qRound(rect.top() * scale)),
        QPoint(qRound((rect.right() + 1) * scale) - 1, qRound((rect.bottom() + 1) * scale) - 1)};
}

}  // namespace

void ScalesToDrawAt() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100 %") << qreal(1);
    QTest::newRow("150 %") << qreal(1.5);
    QTest::newRow("200 %") << qreal(2);
}

void ExpectGroupFrameAroundItems(QGroupBox& group, std::initializer_list<const QRadioButton*> items,
                                 qreal scale) {
    const QImage picture = DrawnAt(group, scale);
    const std::optional<Run> side = LongestDarkRun(picture, 0);
    QVERIFY2(side.has_value(), "no frame down the group's left edge");
    for (const QRadioButton* item : items) {
        const QRect drawn = Scaled(item->geometry(), scale);
        QVERIFY2(side->first < drawn.top(),
                 qPrintable(QStringLiteral("the frame starts at row %1, below the top of %2 (%3)")
                                .arg(side->first)
                                .arg(item->text())
                                .arg(drawn.top())));
        QVERIFY2(side->last > drawn.bottom(),
                 qPrintable(QStringLiteral("the frame ends at row %1, above the bottom of %2 (%3)")
                                .arg(side->last)
                                .arg(item->text())
                                .arg(drawn.bottom())));
    }
    // The top line runs across the group where the frame's side starts.
    const int middle = picture.width() / 2;
    QVERIFY2(IsDark(picture.pixel(middle, side->first)),
             qPrintable(QStringLiteral("no top line across the group at row %1").arg(side->first)));
}

void ExpectMemoLinePitch(QPlainTextEdit& memo, const QStringList& lines, int pitch, qreal scale) {
    const QImage picture = DrawnAt(memo, scale);
    // Inside the memo's frame: its text area.
    const QRect text = Scaled(memo.viewport()->geometry(), scale).adjusted(1, 1, -1, -1);
    const std::vector<int> tops = InkBandTops(picture, text);
    std::vector<int> written;
    for (int index = 0; index < lines.size(); ++index) {
        if (!lines[index].trimmed().isEmpty()) {
            written.push_back(index);
        }
    }
    QCOMPARE(tops.size(), written.size());
    const double drawnPitch =
        double(tops.back() - tops.front()) / (written.back() - written.front()) / scale;
    for (std::size_t band = 1; band < tops.size(); ++band) {
        const double expected = tops.front() + (written[band] - written.front()) * pitch * scale;
        // The tallest glyph of a line sets its top; they differ by a pixel from line to line.
        QVERIFY2(std::abs(tops[band] - expected) <= 1.0,
                 qPrintable(QStringLiteral("line %1 starts at row %2, not %3: the lines stand "
                                           "%4 pixels apart, not %5")
                                .arg(written[band] + 1)
                                .arg(tops[band])
                                .arg(expected)
                                .arg(drawnPitch)
                                .arg(pitch)));
    }
}
