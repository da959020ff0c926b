// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "application_info.h"
#include "dpi_functions.h"
#include "tform1_layout.h"
#include "window_handles.h"

// The converter window: its controls are built from the stored layout, and the handlers convert
// the entries with the core and write the results into the boxes. Everything runs on the thread
// that created the window, inside its message loop.
class TForm1 {
public:
    enum class OnClose { EndMessageLoop, KeepMessageLoop };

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

    void Show(int showCommand);

    [[nodiscard]] HWND Handle() const { return window_.get(); }
    // A control by its index in layout::Controls (layout::Edit1...).
    [[nodiscard]] HWND Control(int index) const { return controls_.at(index); }
    // A radio item by its index in layout::RadioItems.
    [[nodiscard]] HWND RadioItem(int index) const { return radioItems_.at(index); }
    [[nodiscard]] UINT Dpi() const { return dpi_; }
    [[nodiscard]] win32::DpiSource DpiSource() const { return dpiFunctions_.Source(); }

    // The Write/Read choice: 0 Write, 1 Read, -1 when nothing is selected.
    [[nodiscard]] int ItemIndex() const;

    void Edit1Change();
    void Edit6Change();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateFonts(UINT dpi);
    [[nodiscard]] HFONT FontFor(const layout::ControlSpec& controlLayout) const;
    // Where each control goes at the window's dpi; labels sized to their captions.
    [[nodiscard]] std::array<RECT, layout::Controls.size()> ControlPlaces() const;
    [[nodiscard]] RECT RadioItemPlace(std::size_t item) const;
    void CreateControls(HINSTANCE instance);
    void CreateRadioItems(HINSTANCE instance);
    // Rescales an existing window to `dpi`: fonts, places and label sizes.
    void ApplyDpi(UINT dpi);
    void SetAccessibleNames() const;

    void OnCommand(HWND control, UINT notification);
    void OnEntryChange(int index);
    void RadioGroup1Click();
    LRESULT OnControlColour(HDC deviceContext, HWND control, bool isStatic);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnActivate(bool active);

    void ShowResult(int box, const std::string& text) const;

    OnClose onClose_;
    win32::DpiFunctions dpiFunctions_;
    // Owned by the window: destroyed with it.
    std::array<HWND, layout::Controls.size()> controls_{};
    std::array<HWND, layout::RadioItems.size()> radioItems_{};
    // The window font at the window's dpi, and its bold face for the bold captions.
    win32::UniqueFont font_;
    win32::UniqueFont boldFont_;
    // The background brush of each control that has a colour of its own.
    std::array<win32::UniqueBrush, layout::Controls.size()> backgrounds_{};
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    // What the conversions last saw: an entry whose text did not change, or a click on the item
    // already selected, runs no conversion.
    std::wstring edit1Seen_;
    std::wstring edit6Seen_;
    int choiceSeen_ = layout::ItemIndex;
    // The handlers run only once the window is built, so the boxes keep their stored texts
    // until the first change.
    bool built_ = false;
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
    // Declared last, so destroyed first: its controls use the fonts and brushes above until
    // they are destroyed with it.
    win32::UniqueWindow window_;
};
