// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "kova/window/form_behaviours.h"

#include "kova/window/tform1_behaviour.h"
#include "kova/window/tform1_controls.h"
#include "kova/window/tform2_behaviour.h"
#include "kova/window/tform2_controls.h"

namespace kova::window {

// Compares the name exactly, case included, with each window's Form constant; every match builds a
// new object, owned by the caller, which starts from the window's stored texts and choice.
std::unique_ptr<FormBehaviour> BehaviourOf(std::string_view form) {
    if (form == tform1::Form) {
        return std::make_unique<TForm1Behaviour>();
    }
    if (form == tform2::Form) {
        return std::make_unique<TForm2Behaviour>();
    }
    return nullptr;
}

}  // namespace kova::window
