#pragma once

class QWidget;

// The window keeps the look of its stored layout on every desktop, light, dark or high-contrast:
// black text on the grey button face, white entries, the aqua result boxes and the red warning.
// The layout's colours were chosen together; a desktop palette would repaint some of them (the
// window, the entries, the text) and not others (aqua, red), which is how dark desktops turned
// the result bytes unreadable. Call after the controls are built: each takes its own style.
void UseStoredLook(QWidget& window);
