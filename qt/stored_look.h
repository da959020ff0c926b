// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The window keeps the look of its stored layout on every desktop, light, dark or high-contrast:
// black text on the grey button face, white entries, the aqua result boxes and the red warning.
// The layout's colours were chosen together; a desktop palette would repaint some of them (the
// window, the entries, the text) and not others (aqua, red), which is how dark desktops turned
// the result bytes unreadable.

// Gives the window the stored palette. Call before the controls are built: each then starts
// with it, instead of taking it as a change afterwards.
void UseStoredPalette(QWidget& window);

// Gives the window and each of its controls the stored style. Call after the controls are built
// and before they are shown: a style set on a widget reaches none of its children, and a
// control that is not yet shown has nothing to repolish.
void UseStoredStyle(QWidget& window);
