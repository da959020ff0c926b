// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform2.h"

#include <QButtonGroup>
#include <memory>

#include "close_on_escape.h"
#include "form_adapter.h"
#include "kova/window/tform2_behaviour.h"

// Builds the decoder window; setupUi comes first because it creates the button group that
// FormAdapter and Order use.
TForm2::TForm2(QWidget* parent) : StoredLookWindow(parent) {
    setupUi(this);
    FinishStoredLook();
    move(StoredPosition);
    CloseOnEscape(*this);
    new FormAdapter(*this, *RadioGroup1Items, std::make_unique<kova::window::TForm2Behaviour>());
}

// TForm2Behaviour maps the checked button's id, so no id is tied to an order here.
kova::ByteOrder TForm2::Order() const {
    return kova::window::TForm2Behaviour::OrderOfItem(RadioGroup1Items->checkedId());
}
