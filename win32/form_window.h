// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dpi_functions.h"
#include "kova/window/form_behaviour.h"
#include "layout_types.h"
#include "window_handles.h"

namespace win32 {

// A top-level window built from its stored layout, as a form is: every control created once at
// its place for the window's dpi, in the window font (bold where the layout says), with its
// stored text, colours and settings; labels sized to their captions; the radio group's items
// inside it, the stored one selected; the controls the layout hides at start hidden. The window
// rescales itself when it moves to a monitor of another dpi, gives each control the accessible
// name of the layout (the lines it marks announced made live regions), hands the controls their
// colours and keeps the focus across deactivation. On every change notification of an entry or
// of the radio group it hands what they hold to its portable behaviour and shows what that
// returns. Tab and the arrow keys work through the dialog manager in the message loop
// (message_loop.h), which knows the window by IsFormWindow.
class FormWindow {
public:
    enum class OnClose { EndMessageLoop, KeepMessageLoop };
    // What Escape does (the dialog manager's IDCANCEL): nothing, or close the window as its
    // close button does.
    enum class OnEscape { Nothing, Close };
    // Where the window opens: at its stored position, or there moved just enough to lie within
    // the work area of its monitor (never off the screen on a small one).
    enum class Placement { Stored, WithinWorkArea };

    struct Options {
        OnClose onClose = OnClose::EndMessageLoop;
        Placement placement = Placement::Stored;
        // The dpi functions of an older Windows than this one (to try their paths).
        DpiFunctions::Assume assume = DpiFunctions::Assume::ThisWindows;
        OnEscape onEscape = OnEscape::Nothing;
    };

    // Creates the window at its place, hidden; Show() shows it. `form` and `behaviour` must
    // outlive the window.
    FormWindow(const layout::FormSpec& form, HINSTANCE instance,
               kova::window::FormBehaviour& behaviour, const Options& options);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    FormWindow(FormWindow&&) = delete;
    FormWindow& operator=(FormWindow&&) = delete;
    ~FormWindow() = default;

    void Show(int showCommand);
    // Shows the window in front and active, restored if it was minimised.
    void BringForward() const;

    // Null once the window is destroyed (closed by the user, or with its owner).
    [[nodiscard]] HWND Handle() const { return window_.get(); }
    // A control by its index in the layout's controls.
    [[nodiscard]] HWND Control(int index) const;
    // A radio item by its index in the layout's radio items.
    [[nodiscard]] HWND RadioItem(int item) const;
    [[nodiscard]] UINT Dpi() const { return dpi_; }
    [[nodiscard]] DpiSource Source() const { return dpiFunctions_.Source(); }

    // The radio group's selected item, -1 when none is.
    [[nodiscard]] int ItemIndex() const;
    [[nodiscard]] std::wstring Text(int index) const;

    // A control by its name in the layout; -1 for a name it does not have.
    [[nodiscard]] int IndexOf(std::string_view name) const;

    // What the entries and the radio group hold now, as the behaviour reads it.
    [[nodiscard]] kova::window::Inputs Inputs() const;
    // Shows what the behaviour says: an edit's new text (only if it differs, from its start), a
    // label's new caption, a control shown or hidden.
    void Apply(const kova::window::Changes& changes);

    // Replaces an edit's whole text, showing its start.
    void SetBoxText(int index, std::wstring_view text) const;
    // Changes a label's caption, if it differs; a label sized to its caption is resized, and a
    // live region is announced. Returns whether the caption changed.
    bool SetLabelText(int index, std::wstring_view text);
    void ShowControl(int index, bool shown) const;

    // Adds an item to the end of the window's system menu (the menu of the title bar, the
    // window icon and Alt+Space), after a separator before the first; choosing it calls
    // `chosen`. The text may mark its access key with "&", and show a shortcut after a tab.
    // Returns the item's command id (for a shortcut to it, window_shortcuts.h).
    UINT AddSystemMenuItem(const wchar_t* text, std::function<void()> chosen);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    [[nodiscard]] const layout::ControlSpec& Spec(int index) const;
    void CreateFonts(UINT dpi);
    [[nodiscard]] HFONT FontFor(const layout::ControlSpec& controlLayout) const;
    // A label sized to its caption keeps its stored size only when it has no stored caption:
    // a line that a handler writes.
    [[nodiscard]] static bool SizedToCaption(const layout::ControlSpec& controlLayout);
    // Where each control goes at the window's dpi; labels sized to their captions.
    [[nodiscard]] std::vector<RECT> ControlPlaces() const;
    [[nodiscard]] RECT RadioItemPlace(std::size_t item) const;
    void CreateControls(HINSTANCE instance);
    void CreateRadioItems(HINSTANCE instance);
    void PlaceWithinWorkArea() const;
    // Rescales an existing window to `dpi`: fonts, places and label sizes.
    void ApplyDpi(UINT dpi);
    void SetAccessibleNames() const;

    void OnCommand(HWND control, UINT notification);
    void OnChange();
    void OnRadioItemClick();
    LRESULT OnControlColour(HDC deviceContext, HWND control, bool isStatic);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnActivate(bool active);
    bool OnSystemCommand(WPARAM command) const;

    const layout::FormSpec& form_;
    kova::window::FormBehaviour& behaviour_;
    OnClose onClose_;
    OnEscape onEscape_;
    // The behaviour's entries' indices in the layout's controls, in the behaviour's order.
    std::vector<int> entries_;
    DpiFunctions dpiFunctions_;
    // Owned by the window: destroyed with it.
    std::vector<HWND> controls_;
    std::vector<HWND> radioItems_;
    // The window font at the window's dpi, and its bold face for the bold captions.
    UniqueFont font_;
    UniqueFont boldFont_;
    // The background brush of each control that has a colour of its own.
    std::vector<UniqueBrush> backgrounds_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    // Changes count only once the window is built, so the controls keep their stored texts until
    // the first change.
    bool built_ = false;
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
    // What each item added to the system menu does, in the order of their ids.
    std::vector<std::function<void()>> systemMenuItems_;
    // Declared last, so destroyed first: its controls use the fonts and brushes above until
    // they are destroyed with it.
    UniqueWindow window_;
};

// Whether `window` is a FormWindow's window: the message loop routes its keys through the dialog
// manager.
[[nodiscard]] bool IsFormWindow(HWND window);

}  // namespace win32
