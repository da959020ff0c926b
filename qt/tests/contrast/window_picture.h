// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Contrast measurements taken from a picture of a whole window, and the parts of a window's
// controls they are taken at.

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

class QGroupBox;
class QRadioButton;
class QWidget;

inline constexpr double TextMinimum = 4.5;
inline constexpr double FrameMinimum = 3.0;

// A widget's rectangle in its window's coordinates.
[[nodiscard]] QRect RectIn(const QWidget& window, const QWidget& widget);
[[nodiscard]] QRect Inset(const QRect& rect, int margin);
// A band two pixels high along the middle third of a rectangle's top edge, and the bands just
// above and below it.
[[nodiscard]] QRect TopEdge(const QRect& rect, int offset);

// Where a radio button's text, its round indicator, a group's title and its frame lie, in the
// window's coordinates.
[[nodiscard]] QRect RadioTextRect(const QWidget& window, const QRadioButton& item);
[[nodiscard]] QRect RadioIndicatorRect(const QWidget& window, const QRadioButton& item);
[[nodiscard]] QRect GroupTitleRect(const QWidget& window, const QGroupBox& group);
[[nodiscard]] QRect GroupFrameRect(const QWidget& window, const QGroupBox& group);

// Whether the labels and boxes that show no text are measured: a text that is not there stands
// out from nothing, so measuring it fails.
enum class EmptyTexts { Measured, Skipped };

struct Measurement {
    QString what;
    double contrast;
    double minimum;
};

class WindowPicture {
public:
    WindowPicture(const QWidget& window, QImage image)
        : window_(window), image_(std::move(image)) {}

    // A text inside `region` against the background most of the region shows.
    void Text(const QString& what, const QRect& region);
    // A frame's line against the window outside it and against the control's own face inside.
    void Frame(const QString& what, const QRect& line, const QRect& outside, const QRect& inside);
    void BoxFrame(const QString& what, const QWidget& box);
    // The group's frame: its left side, between the window outside and the items inside.
    void GroupFrame(const QString& what, const QGroupBox& group);
    // An item's round indicator against the group's face.
    void RadioIndicator(const QString& what, const QRadioButton& item);

    // The texts of every label and every box of the window, each named by its control.
    void LabelAndBoxTexts(EmptyTexts empty);
    // The texts of the choice's items and its title.
    void ChoiceTexts(const QGroupBox& group);
    // The frame of every box of the window.
    void BoxFrames();
    // The group's frame and each item's round indicator.
    void ChoiceFrames(const QGroupBox& group);

    [[nodiscard]] const std::vector<Measurement>& Measurements() const { return measurements_; }

private:
    const QWidget& window_;
    QImage image_;
    std::vector<Measurement> measurements_;
};

// Prints every measurement and fails the running test at the first one below its minimum.
void ExpectReadable(const std::vector<Measurement>& measurements);
