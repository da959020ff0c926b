// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Resource ids shared by the program's code and its resource script.
#define KOVA_ICON 1  // NOLINT(cppcoreguidelines-macro-usage): the resource compiler reads it too
