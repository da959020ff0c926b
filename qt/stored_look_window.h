// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// A window built from a stored layout in the stored look: the window font and the stored
// palette before its controls are built, the stored style, labels sized to their captions and
// the boxes the layout marks showing their start after, the window font kept through a font
// change, and the program's icon once it is shown. The converter and the decoder windows look
// alike because both are one of these.
class StoredLookWindow : public QWidget {
protected:
    // Gives the window its font and palette, so that each control starts with them.
    explicit StoredLookWindow(QWidget* parent);

    // Call once the stored layout has built the controls, before the window is shown.
    void FinishStoredLook();

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool iconRequested_ = false;
};
