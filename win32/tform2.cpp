// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform2.h"

// Unlike TForm1, this takes no onClose from the caller, so closing the decoder can't end the loop
// that the converter window also runs on.
TForm2::TForm2(HINSTANCE instance, win32::DpiFunctions::Assume assume)
    : window_(decoder_layout::Form, instance, behaviour_,
              win32::FormWindow::Options{.onClose = win32::FormWindow::OnClose::KeepMessageLoop,
                                         .placement = win32::FormWindow::Placement::WithinWorkArea,
                                         .assume = assume,
                                         .onEscape = win32::FormWindow::OnEscape::Close}) {}
