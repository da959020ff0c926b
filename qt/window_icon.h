// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The program's icon in every size it is drawn in, from the program's own resources: the window
// shows it also when run from the build folder or where no desktop entry names it.
[[nodiscard]] QIcon ProgramIcon();
