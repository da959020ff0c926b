// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform1.h"

#include <QButtonGroup>
#include <memory>

#include "form_adapter.h"
#include "kova/window/tform1_behaviour.h"

// Builds the converter window and hands it to a FormAdapter with its behaviour; setupUi must run
// first, since it creates the button group passed along.
TForm1::TForm1(QWidget* parent) : StoredLookWindow(parent) {
    setupUi(this);
    FinishStoredLook();
    move(StoredPosition);
    new FormAdapter(*this, *RadioGroup1Items, std::make_unique<kova::window::TForm1Behaviour>());
}

int TForm1::ItemIndex() const { return RadioGroup1Items->checkedId(); }
