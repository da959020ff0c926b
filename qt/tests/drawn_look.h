// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Checks of what a window draws, read from a picture of it rather than from the geometry its
// style reports, so that they see what a Qt release draws differently: a choice's frame that
// runs around its items, and a memo whose lines stand the stored line height apart. Each takes
// the scale to draw the window at (device pixels per window pixel), as a desktop's scale factor
// would, and fails the running test the way QCOMPARE does.

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

// The scales the checks below draw at, as the rows of a QTest data function with the column
// "scale": 100 %, 150 % and 200 %.
void ScalesToDrawAt();

// The group's frame: a line down its left edge from above the first item to below the last,
// and across the top between the title and the first item, around every item.
void ExpectGroupFrameAroundItems(QGroupBox& group, std::initializer_list<const QRadioButton*> items,
                                 qreal scale);

// Each line of text in the memo starts `pitch` window pixels below the one before, empty lines
// included, measured from the tops of the lines of ink. `lines` is the memo's text, line by line.
void ExpectMemoLinePitch(QPlainTextEdit& memo, const QStringList& lines, int pitch, qreal scale);
