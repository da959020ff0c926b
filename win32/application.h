// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "dpi_functions.h"
#include "tform1.h"
#include "tform2.h"
#include "window_shortcuts.h"

// The program's windows: the converter window, and the one decoder window that an item of the
// converter window's system menu, or its shortcut, opens. The converter window is the main
// window: closing it ends the message loop (when built with OnClose::EndMessageLoop), and the
// decoder window goes with it; closing the decoder window leaves the converter window as it was.
class Application {
public:
    // The item of the converter window's system menu (the menu of its title bar and icon, and
    // Alt+Space) that opens the decoder window; H is its access key. The menu shows the
    // shortcut, which works wherever the focus is in the converter window: Ctrl+D and Ctrl+H
    // are an edit's own on Linux, so both editions take Ctrl+Shift+D.
    static constexpr const wchar_t* DecoderMenuItem = L"&HEX -> decimal...\tCtrl+Shift+D";
    static constexpr BYTE DecoderShortcutModifiers = FCONTROL | FSHIFT;
    static constexpr WORD DecoderShortcutKey = 'D';
    // The item after it, "About kova-pb-dp...", A its access key: a message box with the
    // program's name and release, what it is, its licence, where its third-party notices are and
    // the project's address, which the windows' behaviour words. OK, Enter or Escape closes it.
    [[nodiscard]] static std::wstring AboutMenuItem();

    // Creates the converter window, hidden, with the item in its system menu.
    explicit Application(
        HINSTANCE instance, TForm1::OnClose onClose = TForm1::OnClose::EndMessageLoop,
        win32::DpiFunctions::Assume assume = win32::DpiFunctions::Assume::ThisWindows);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    Application(Application&&) = delete;
    Application& operator=(Application&&) = delete;
    ~Application() = default;

    [[nodiscard]] TForm1& Form1() { return form1_; }
    // The decoder window while it is open, else null.
    [[nodiscard]] TForm2* Form2() const;

    // Opens the decoder window beside the converter window, or brings the open one forward
    // (restored if minimised): there is never more than one.
    void OpenDecoder();

    // Shows the About box over the converter window, and returns once it is closed.
    void ShowAbout() const;

private:
    HINSTANCE instance_;
    win32::DpiFunctions::Assume assume_;
    TForm1 form1_;
    win32::WindowShortcuts shortcuts_;
    // The last decoder window opened; its window is gone once the user closed it.
    std::unique_ptr<TForm2> form2_;
};
