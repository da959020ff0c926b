// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "tform1.h"

#include <string>
#include <utility>

#include "accessible_names.h"
#include "dpi_scaling.h"
#include "entry_text.h"
#include "kova/conversion.h"
#include "resource_ids.h"

namespace {

// Control ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int FirstControlId = 1000;
constexpr int FirstRadioItemId = 2000;
// Posted once the window shows: the accessible names need COM and the annotation service, which
// the first paint need not wait for.
constexpr UINT SetAccessibleNamesMessage = WM_APP;

// An ordinary sizeable window with the usual border icons.
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD WindowExStyle = 0;

COLORREF ColourRef(long rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, layout::ClassName, &existing) != FALSE) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(KOVA_ICON), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(KOVA_ICON),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);  // NOLINT: the system's arrow
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = layout::ClassName;
    RegisterClassExW(&windowClass);
}

// The outer frame for the stored client size at `dpi`.
SIZE FrameSize(const win32::DpiFunctions& dpiFunctions, UINT dpi) {
    const RECT frame =
        dpiFunctions.WindowRect(RECT{0, 0, win32::Scale(layout::ClientSize.width, dpi),
                                     win32::Scale(layout::ClientSize.height, dpi)},
                                WindowStyle, WindowExStyle, dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

win32::UniqueFont CreateWindowFont(UINT dpi, bool bold) {
    return win32::UniqueFont(CreateFontW(
        -win32::Scale(layout::FontPixelHeight, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, layout::FontFamily));
}

// A control and the place it moves to.
struct Placement {
    HWND control;
    RECT place;
};

struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassFor(const layout::ControlSpec& controlLayout, bool visible) {
    DWORD style =
        WS_CHILD | (visible ? WS_VISIBLE : 0U) | (controlLayout.enabled ? 0U : WS_DISABLED);
    switch (controlLayout.kind) {
    case layout::Kind::Label:
        return {L"STATIC", style | SS_LEFT | SS_NOPREFIX, 0};
    case layout::Kind::Edit:
        style |=
            WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | (controlLayout.readOnly ? ES_READONLY : 0U);
        return {L"EDIT", style, WS_EX_CLIENTEDGE};
    case layout::Kind::RadioGroup:
        return {L"BUTTON", style | BS_GROUPBOX, 0};
    case layout::Kind::Memo:
        // Multi-line without horizontal scrolling: long lines wrap; no scroll bars. It starts a
        // new group so the arrow keys stay inside the radio group before it.
        style |= WS_GROUP | (controlLayout.tabStop ? WS_TABSTOP : 0U) | ES_LEFT | ES_MULTILINE |
                 (controlLayout.readOnly ? ES_READONLY : 0U);
        return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", style, 0};
}

// All moves in one batch, so the window is laid out once; should the batch fail (no memory
// for it), it is dropped and each control moves on its own.
template <std::size_t Count>
void MovePlacements(const std::array<Placement, Count>& placements) {
    constexpr UINT Placing = SWP_NOZORDER | SWP_NOACTIVATE;
    HDWP batch = BeginDeferWindowPos(static_cast<int>(Count));
    for (const Placement& placement : placements) {
        if (batch == nullptr) {
            break;
        }
        const RECT& place = placement.place;
        batch = DeferWindowPos(batch, placement.control, nullptr, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, Placing);
    }
    if (batch != nullptr && EndDeferWindowPos(batch) != FALSE) {
        return;
    }
    for (const Placement& placement : placements) {
        const RECT& place = placement.place;
        SetWindowPos(placement.control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, Placing);
    }
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, OnClose onClose, win32::DpiFunctions::Assume assume)
    : onClose_(onClose),
      dpiFunctions_(assume),
      edit1Seen_(layout::Controls[layout::Edit1].text),
      edit6Seen_(layout::Controls[layout::Edit6].text) {
    RegisterWindowClass(instance, &TForm1::WindowProcedure);
    // Sized for the system's dpi first; once the window exists it knows its monitor's dpi.
    const UINT systemDpi = dpiFunctions_.ForSystem();
    const SIZE frame = FrameSize(dpiFunctions_, systemDpi);
    CreateWindowExW(WindowExStyle, layout::ClassName, layout::Caption, WindowStyle,
                    win32::Scale(layout::Position.x, systemDpi),
                    win32::Scale(layout::Position.y, systemDpi), frame.cx, frame.cy, nullptr,
                    nullptr, instance, this);
    if (!window_) {
        return;
    }
    const UINT dpi = dpiFunctions_.ForWindow(Handle());
    CreateFonts(dpi);
    CreateControls(instance);
    if (dpi != systemDpi) {
        const SIZE scaled = FrameSize(dpiFunctions_, dpi);
        SetWindowPos(Handle(), nullptr, win32::Scale(layout::Position.x, dpi),
                     win32::Scale(layout::Position.y, dpi), scaled.cx, scaled.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    built_ = true;
}

void TForm1::Show(int showCommand) {
    if (!window_) {
        return;
    }
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    PostMessageW(Handle(), SetAccessibleNamesMessage, 0, 0);
}

int TForm1::ItemIndex() const {
    for (std::size_t item = 0; item < radioItems_.size(); ++item) {
        if (SendMessageW(radioItems_[item], BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return static_cast<int>(item);
        }
    }
    return -1;
}

void TForm1::Edit1Change() {
    const kova::ConversionResult result =
        kova::ConvertOpcode(win32::EntryText(WindowText(controls_[layout::Edit1])), ItemIndex());
    ShowWindow(controls_[layout::Label1], result.tooBig ? SW_SHOWNA : SW_HIDE);
    ShowResult(layout::Edit2, result.siemensText);
    ShowResult(layout::Edit5, result.deviceText);
}

void TForm1::Edit6Change() {
    const kova::ConversionResult result =
        kova::ConvertOperand(win32::EntryText(WindowText(controls_[layout::Edit6])));
    ShowWindow(controls_[layout::Label1], result.tooBig ? SW_SHOWNA : SW_HIDE);
    ShowResult(layout::Edit8, result.deviceText);
    ShowResult(layout::Edit9, result.siemensText);
}

void TForm1::ShowResult(int box, const std::string& text) const {
    HWND control = controls_.at(static_cast<std::size_t>(box));
    SetWindowTextW(control, win32::DisplayText(text).c_str());
    // The narrow opcode boxes hold more than they show; the opcode bytes are the first pair, so
    // the box shows the start of its text.
    SendMessageW(control, EM_SETSEL, 0, 0);
    SendMessageW(control, EM_SCROLLCARET, 0, 0);
}

LRESULT CALLBACK TForm1::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* const form =
            static_cast<TForm1*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        form->window_.reset(window);
    }
    auto* const form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // Destroyed by the user or by the owner: either way the handle is no longer ours.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        static_cast<void>(form->window_.release());
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0) {
            OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                               message == WM_CTLCOLORSTATIC);
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case SetAccessibleNamesMessage:
        SetAccessibleNames();
        return 0;
    case WM_DESTROY:
        if (onClose_ == OnClose::EndMessageLoop) {
            PostQuitMessage(0);
        }
        return 0;
    default:
        return DefWindowProcW(Handle(), message, wParam, lParam);
    }
}

void TForm1::CreateFonts(UINT dpi) {
    dpi_ = dpi;
    font_ = CreateWindowFont(dpi, false);
    boldFont_ = CreateWindowFont(dpi, true);
}

HFONT TForm1::FontFor(const layout::ControlSpec& controlLayout) const {
    return controlLayout.bold ? boldFont_.get() : font_.get();
}

std::array<RECT, layout::Controls.size()> TForm1::ControlPlaces() const {
    std::array<RECT, layout::Controls.size()> places{};
    // One device context measures every caption.
    const win32::MeasuringContext measuring(Handle());
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        const layout::ControlSpec& controlLayout = layout::Controls.at(index);
        RECT place = win32::Scale(controlLayout.rect, dpi_);
        if (controlLayout.kind == layout::Kind::Label) {
            // A label is as wide and high as its caption; its top-left corner stays.
            const SIZE extent = measuring.Extent(FontFor(controlLayout), controlLayout.text);
            place.right = place.left + extent.cx;
            place.bottom = place.top + extent.cy;
        }
        places.at(index) = place;
    }
    return places;
}

RECT TForm1::RadioItemPlace(std::size_t item) const {
    const layout::Rect& group = layout::Controls[layout::RadioGroup].rect;
    const layout::Rect& inGroup = layout::RadioItems.at(item).rect;
    return win32::Scale(layout::Rect{group.left + inGroup.left, group.top + inGroup.top,
                                     inGroup.width, inGroup.height},
                        dpi_);
}

void TForm1::CreateControls(HINSTANCE instance) {
    // Each control is created once, at its place and with its font: every extra move of a
    // child window is one more trip through the window manager before the window shows.
    const std::array<RECT, layout::Controls.size()> places = ControlPlaces();
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        const layout::ControlSpec& controlLayout = layout::Controls.at(index);
        // The warning shows only when a conversion says so.
        const bool visible = static_cast<int>(index) != layout::Label1;
        const ControlClass kind = ClassFor(controlLayout, visible);
        const RECT& place = places.at(index);
        HWND control = CreateWindowExW(
            kind.exStyle, kind.className, controlLayout.text, kind.style, place.left, place.top,
            place.right - place.left, place.bottom - place.top, Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstControlId + index)), instance,
            nullptr);
        controls_.at(index) = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(controlLayout)), FALSE);
        if (controlLayout.maxLength > 0) {
            SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(controlLayout.maxLength), 0);
        }
        if (controlLayout.background != layout::NoColour) {
            backgrounds_.at(index).reset(CreateSolidBrush(ColourRef(controlLayout.background)));
        }
        if (controlLayout.kind == layout::Kind::RadioGroup) {
            CreateRadioItems(instance);
        }
    }
}

void TForm1::CreateRadioItems(HINSTANCE instance) {
    // The items follow their group, the first one starting the group that the arrow keys move
    // in. The selected item is the group's tab stop, so Tab enters it there.
    for (std::size_t item = 0; item < layout::RadioItems.size(); ++item) {
        const bool selected = static_cast<int>(item) == layout::ItemIndex;
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON |
                            (item == 0 ? WS_GROUP : 0U) | (selected ? WS_TABSTOP : 0U);
        const RECT place = RadioItemPlace(item);
        HWND radio =
            CreateWindowExW(0, L"BUTTON", layout::RadioItems.at(item).text, style, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, Handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstRadioItemId + item)),
                            instance, nullptr);
        radioItems_.at(item) = radio;
        SendMessageW(radio, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        if (selected) {
            SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
        }
    }
}

void TForm1::ApplyDpi(UINT dpi) {
    // The controls use the old fonts until they are given the new ones.
    const win32::UniqueFont oldFont = std::move(font_);
    const win32::UniqueFont oldBoldFont = std::move(boldFont_);
    CreateFonts(dpi);
    const std::array<RECT, layout::Controls.size()> places = ControlPlaces();
    std::array<Placement, layout::Controls.size() + layout::RadioItems.size()> placements{};
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        placements.at(index) = Placement{controls_.at(index), places.at(index)};
        SendMessageW(controls_.at(index), WM_SETFONT,
                     reinterpret_cast<WPARAM>(FontFor(layout::Controls.at(index))), FALSE);
    }
    for (std::size_t item = 0; item < layout::RadioItems.size(); ++item) {
        placements.at(layout::Controls.size() + item) =
            Placement{radioItems_.at(item), RadioItemPlace(item)};
        SendMessageW(radioItems_.at(item), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()),
                     FALSE);
    }
    MovePlacements(placements);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TForm1::SetAccessibleNames() const {
    std::array<win32::AccessibleName, layout::Controls.size()> names{};
    std::size_t count = 0;
    for (std::size_t index = 0; index < layout::Controls.size(); ++index) {
        const wchar_t* name = layout::Controls.at(index).accessibleName;
        if (name[0] != L'\0') {
            names.at(count++) = win32::AccessibleName{controls_.at(index), name};
        }
    }
    // Windows without the annotation service (Wine among them) leave the names unset; the
    // window works the same.
    static_cast<void>(win32::SetAccessibleNames(std::span(names.data(), count)));
}

void TForm1::OnCommand(HWND control, UINT notification) {
    const int id = GetDlgCtrlID(control);
    if (notification == EN_CHANGE) {
        const int index = id - FirstControlId;
        if (index == layout::Edit1 || index == layout::Edit6) {
            OnEntryChange(index);
        }
    } else if (notification == BN_CLICKED && id >= FirstRadioItemId &&
               id < FirstRadioItemId + static_cast<int>(radioItems_.size())) {
        RadioGroup1Click();
    }
}

void TForm1::OnEntryChange(int index) {
    if (!built_) {
        return;
    }
    std::wstring text = WindowText(controls_.at(static_cast<std::size_t>(index)));
    std::wstring& seen = index == layout::Edit1 ? edit1Seen_ : edit6Seen_;
    // An edit that leaves the text as it was (a selected character typed over with itself)
    // changes no entry.
    if (text == seen) {
        return;
    }
    seen = std::move(text);
    if (index == layout::Edit1) {
        Edit1Change();
    } else {
        Edit6Change();
    }
}

void TForm1::RadioGroup1Click() {
    if (!built_) {
        return;
    }
    const int choice = ItemIndex();
    // Tab enters the group at its selected item.
    for (std::size_t item = 0; item < radioItems_.size(); ++item) {
        const LONG_PTR style = GetWindowLongPtrW(radioItems_[item], GWL_STYLE);
        const LONG_PTR wanted = static_cast<int>(item) == choice
                                    ? (style | WS_TABSTOP)
                                    : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        SetWindowLongPtrW(radioItems_[item], GWL_STYLE, wanted);
    }
    // Auto radio buttons report a click on the item already selected too; it is no new choice.
    if (choice == choiceSeen_) {
        return;
    }
    choiceSeen_ = choice;
    Edit1Change();
}

LRESULT TForm1::OnControlColour(HDC deviceContext, HWND control, bool isStatic) {
    const int index = GetDlgCtrlID(control) - FirstControlId;
    if (index < 0 || index >= static_cast<int>(layout::Controls.size())) {
        return DefWindowProcW(Handle(), isStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                              reinterpret_cast<WPARAM>(deviceContext),
                              reinterpret_cast<LPARAM>(control));
    }
    const layout::ControlSpec& controlLayout = layout::Controls.at(static_cast<std::size_t>(index));
    const win32::UniqueBrush& background = backgrounds_.at(static_cast<std::size_t>(index));
    if (background) {
        SetTextColor(deviceContext, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(deviceContext, ColourRef(controlLayout.background));
        return reinterpret_cast<LRESULT>(background.get());
    }
    // Labels and the group take the window's colour; the edits and the memo the usual window
    // colour, also when read-only or disabled (those ask with WM_CTLCOLORSTATIC).
    const bool windowColour =
        controlLayout.kind == layout::Kind::Edit || controlLayout.kind == layout::Kind::Memo;
    const int colour = windowColour ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(deviceContext,
                 GetSysColor(controlLayout.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(deviceContext, GetSysColor(colour));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
}

void TForm1::OnDpiChanged(UINT dpi, const RECT& suggested) {
    ApplyDpi(dpi);
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::OnActivate(bool active) {
    // As a dialog does: the focus leaves with the window and comes back to the same control,
    // the first tab stop the first time.
    if (!active) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle(), focus) != FALSE) {
            focus_ = focus;
        }
        return;
    }
    SetFocus(focus_ != nullptr ? focus_ : controls_.front());
}
