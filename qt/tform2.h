// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include "kova/byte_entry_reading.h"
#include "stored_look_window.h"
#include "ui_tform2.h"

// The decoder window: four bus bytes typed in hex, in the byte order chosen, turned back into the
// parameter value. Its controls are the fields of the form generated from tform2.ui; what they
// show on each change is the decoder window's portable behaviour (TForm2Behaviour).
class TForm2 : public StoredLookWindow, public Ui::TForm2 {
    Q_OBJECT

public:
    // Where the window opens, beside the converter window: the outer frame's top-left corner.
    static constexpr QPoint StoredPosition{651, 131};

    explicit TForm2(QWidget* parent = nullptr);

    // The byte order the entry is typed in, as the byte order choice shows it.
    [[nodiscard]] kova::ByteOrder Order() const;
};
