// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform1.h"

// The caller chooses only onClose and assume; onEscape, which TForm2 sets to Close, keeps the
// default of Options here.
TForm1::TForm1(HINSTANCE instance, OnClose onClose, win32::DpiFunctions::Assume assume)
    : window_(layout::Form, instance, behaviour_,
              win32::FormWindow::Options{.onClose = onClose,
                                         .placement = win32::FormWindow::Placement::Stored,
                                         .assume = assume}) {}
