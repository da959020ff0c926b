// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "application.h"

#include <array>

#include "kova/window/about.h"
#include "utf8_text.h"

namespace {

// The converter window's shortcut to its system-menu item `command`.
std::array<ACCEL, 1> DecoderShortcut(UINT command) {
    return {ACCEL{static_cast<BYTE>(FVIRTKEY | Application::DecoderShortcutModifiers),
                  Application::DecoderShortcutKey, static_cast<WORD>(command)}};
}

}  // namespace

// The initialiser order matters: shortcuts_ needs form1_'s handle and the command id that
// AddSystemMenuItem returns, so form1_ must stay declared before shortcuts_. The decoder item is
// added here, ahead of the About item in the body.
Application::Application(HINSTANCE instance, TForm1::OnClose onClose,
                         win32::DpiFunctions::Assume assume)
    : instance_(instance),
      assume_(assume),
      form1_(instance, onClose, assume),
      shortcuts_(form1_.Handle(), DecoderShortcut(form1_.AddSystemMenuItem(
                                      DecoderMenuItem, [this] { OpenDecoder(); }))) {
    form1_.AddSystemMenuItem(AboutMenuItem().c_str(), [this] { ShowAbout(); });
}

std::wstring Application::AboutMenuItem() {
    // The ampersand makes the text's first letter the access key.
    return L"&" + win32::WideText(kova::window::AboutItemText);
}

void Application::ShowAbout() const {
    const kova::window::About about = kova::window::AboutOf(kova::window::Edition::Windows);
    MessageBoxW(form1_.Handle(), win32::WideText(about.Text()).c_str(),
                win32::WideText(about.title).c_str(), MB_OK | MB_ICONINFORMATION);
}

TForm2* Application::Form2() const {
    // The object can outlive its window, so both the pointer and its handle are checked; callers
    // then see a closed decoder as null.
    return form2_ && form2_->Handle() != nullptr ? form2_.get() : nullptr;
}

void Application::OpenDecoder() {
    if (TForm2* const open = Form2()) {
        open->BringForward();
        return;
    }
    // A new window, with empty boxes: one closed by the user is not brought back.
    form2_.reset();
    form2_ = std::make_unique<TForm2>(instance_, assume_);
    // A window that could not be created leaves a null handle; dropping the object lets the next
    // call try again from the start.
    if (form2_->Handle() == nullptr) {
        form2_.reset();
        return;
    }
    form2_->Show(SW_SHOWNORMAL);
    form2_->BringForward();
}
