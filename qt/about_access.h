// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// The "About kova-pb-dp..." item of the converter window's context menu, after its other items:
// a box with the program's name and release, what it is, its licence, where its third-party
// notices are and the project's address, which the windows' behaviour words (AboutOf). Escape or
// OK closes it; there is one at a time, brought forward when asked for again, and it changes
// nothing in the converter window.
class AboutAccess : public QObject {
    Q_OBJECT

public:
    explicit AboutAccess(QWidget& converterWindow);

    void ShowAbout();

    [[nodiscard]] QAction* Item() const { return item_; }
    // The box while it is open; null otherwise.
    [[nodiscard]] QMessageBox* Box() const { return box_; }

private:
    QWidget& converterWindow_;
    QAction* item_;
    QPointer<QMessageBox> box_;
};
