// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

class QLineEdit;
class QWidget;

// The stored layout marks a box narrower than its text whose first characters are the ones that
// matter (the opcode bytes in the narrow opcode boxes) with this dynamic property, which uic sets
// on the widget.
inline constexpr const char* KeepsStartInViewProperty = "keepsStartInView";

// The box shows the start of its text whenever it does not have the focus. Entered by Tab or
// Shift+Tab it selects its whole text, as every box does, but with the cursor at the start
// rather than the end, so its first characters stay in view. While it has the focus the user may
// scroll it (a click, End, the arrow keys, Ctrl+A); once the focus leaves it, it shows its start
// again. A context menu of its own takes the focus for a moment only: the box stays as it is.
// The filter doing this is owned by the box.
void KeepStartInView(QLineEdit& box);

// KeepStartInView for every box of the window that the stored layout marks.
void KeepMarkedBoxesStartInView(QWidget& window);
