// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

#include "kova/window/form_behaviour.h"

namespace kova::window {

// The behaviour of the window whose class name in the stored layout is `form` ("TForm1",
// "TForm2"), for an edition that builds its windows by name; null for a name no window has.
[[nodiscard]] std::unique_ptr<FormBehaviour> BehaviourOf(std::string_view form);

}  // namespace kova::window
