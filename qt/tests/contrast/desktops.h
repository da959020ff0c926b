// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// The desktop palettes a window is checked under: set on the application before the window is
// built, as a desktop theme does.

#include <QPalette>

[[nodiscard]] QPalette LightDesktop();
// GNOME's Adwaita in its dark variant.
[[nodiscard]] QPalette DarkDesktop();
// White on black with cyan selection and green disabled text, as high-contrast desktop themes do.
[[nodiscard]] QPalette HighContrastDesktop();

// Adds the Qt Test data column "desktop" (a QPalette) with a row for each of them.
void AddDesktops();
