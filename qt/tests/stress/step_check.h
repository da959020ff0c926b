// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// The checks after each step.

#include <QString>
#include <optional>

#include "handler_tracker.h"
#include "window_state.h"

namespace stress {

// `unrun` is what the boxes and the warning must still show if no handler touches them.
std::optional<QString> FindFault(const Entries& before, const Outputs& unrun, const Entries& after,
                                 const Outputs& shown, const HandlerRuns& runs);

}  // namespace stress
