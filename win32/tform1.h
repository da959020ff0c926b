// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "application_info.h"
#include "dpi_functions.h"
#include "form_window.h"
#include "kova/window/tform1_behaviour.h"
#include "tform1_layout.h"

// The converter window: its controls are built from the stored layout, and what they show on
// each change is the converter window's portable behaviour (TForm1Behaviour). Everything runs on
// the thread that created the window, inside its message loop.
class TForm1 final {
public:
    using OnClose = win32::FormWindow::OnClose;

    // The name Windows shows for the application: taskbar grouping, version information.
    static constexpr const wchar_t* ApplicationTitle = L"" KOVA_APPLICATION_TITLE;

    // Creates the window at its stored position, hidden; Show() shows it. `assume` picks the
    // dpi functions of an older Windows than this one (to try their paths).
    explicit TForm1(HINSTANCE instance, OnClose onClose = OnClose::EndMessageLoop,
                    win32::DpiFunctions::Assume assume = win32::DpiFunctions::Assume::ThisWindows);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    TForm1(TForm1&&) = delete;
    TForm1& operator=(TForm1&&) = delete;
    ~TForm1() = default;

    void Show(int showCommand) { window_.Show(showCommand); }

    [[nodiscard]] HWND Handle() const { return window_.Handle(); }
    // A control by its index in layout::Controls (layout::Edit1...).
    [[nodiscard]] HWND Control(int index) const { return window_.Control(index); }
    // A radio item by its index in layout::RadioItems.
    [[nodiscard]] HWND RadioItem(int index) const { return window_.RadioItem(index); }
    [[nodiscard]] UINT Dpi() const { return window_.Dpi(); }
    [[nodiscard]] win32::DpiSource DpiSource() const { return window_.Source(); }

    // The Write/Read choice: 0 Write, 1 Read, -1 when nothing is selected.
    [[nodiscard]] int ItemIndex() const { return window_.ItemIndex(); }

    // Adds an item to the end of the window's system menu; choosing it calls `chosen`. The
    // window itself stays as the layout has it. Returns the item's command id.
    UINT AddSystemMenuItem(const wchar_t* text, std::function<void()> chosen) {
        return window_.AddSystemMenuItem(text, std::move(chosen));
    }

private:
    // Before the window, which uses it until it is destroyed.
    kova::window::TForm1Behaviour behaviour_;
    win32::FormWindow window_;
};
