// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include "stored_look_window.h"
#include "ui_tform1.h"

// The converter window. Its controls are the fields of the form generated from tform1.ui; what
// they show on each change is the converter window's portable behaviour (TForm1Behaviour).
class TForm1 : public StoredLookWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    // Where the window opens: the outer frame's top-left corner on the screen.
    static constexpr QPoint StoredPosition{192, 131};
    static constexpr const char* ApplicationTitle = "Wendel_KOVA-PB-DP_engl";

    explicit TForm1(QWidget* parent = nullptr);

    // The Write/Read choice: 0 Write, 1 Read, -1 when nothing is selected.
    [[nodiscard]] int ItemIndex() const;
};
