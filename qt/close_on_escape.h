// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Escape closes the window, wherever the focus is in it, as it closes a dialog. For the windows
// opened beside the converter window; the converter window, the program's main window, has no
// such key.
void CloseOnEscape(QWidget& window);
