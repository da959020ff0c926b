// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "form_window.h"

#include <algorithm>
#include <utility>

#include "accessible_names.h"
#include "dpi_scaling.h"
#include "readable_colour.h"
#include "resource_ids.h"
#include "start_in_view.h"
#include "utf8_text.h"
#include "window_placement.h"

namespace win32 {

namespace {

// Control ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int FirstControlId = 1000;
constexpr int FirstRadioItemId = 2000;
// Items added to the system menu: ids below 0xF000, the system's own, with the four low bits
// clear, which WM_SYSCOMMAND uses for itself.
constexpr UINT FirstSystemMenuItemId = 0x0100;
constexpr UINT SystemMenuItemIdStep = 0x0010;
constexpr WPARAM SystemCommandMask = 0xFFF0;
// Posted once the window shows: the accessible names need COM and the annotation service, which
// the first paint need not wait for.
constexpr UINT SetAccessibleNamesMessage = WM_APP;
// Windows 8 and later tell screen readers of a live region's change by this event; the headers
// declare it only for them, and Windows 7 ignores it.
constexpr DWORD LiveRegionChangedEvent = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
// The window property that marks a FormWindow's window for the message loop.
constexpr const wchar_t* FormWindowProperty = L"KovaFormWindow";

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

void RegisterWindowClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, className, &existing) != FALSE) {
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
    // The colour by its index, as a class names it: the background follows the theme's colours
    // when they change, whatever becomes of the brushes made for the old ones.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

// The outer frame for the stored client size at `dpi`.
SIZE FrameSize(const layout::FormSpec& form, const DpiFunctions& dpiFunctions, UINT dpi) {
    const RECT frame = dpiFunctions.WindowRect(
        RECT{0, 0, Scale(form.clientSize.width, dpi), Scale(form.clientSize.height, dpi)},
        WindowStyle, WindowExStyle, dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

UniqueFont CreateWindowFont(const layout::FormSpec& form, UINT dpi, bool bold) {
    return UniqueFont(CreateFontW(-Scale(form.fontPixelHeight, dpi), 0, 0, 0,
                                  bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, form.fontFamily));
}

// A control and the place it moves to.
struct ControlMove {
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

bool IsEntry(const layout::ControlSpec& controlLayout) {
    return controlLayout.kind == layout::Kind::Edit && !controlLayout.readOnly;
}

// The layout's names are ASCII; the behaviour's the same names in narrow text.
bool SameName(const wchar_t* wide, std::string_view narrow) {
    const std::wstring_view name(wide);
    return std::equal(name.begin(), name.end(), narrow.begin(), narrow.end(),
                      [](wchar_t w, char n) { return w == static_cast<unsigned char>(n); });
}

// All moves in one batch, so the window is laid out once; should the batch fail (no memory
// for it), it is dropped and each control moves on its own.
void MoveControls(const std::vector<ControlMove>& moves) {
    constexpr UINT Placing = SWP_NOZORDER | SWP_NOACTIVATE;
    HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
    for (const ControlMove& move : moves) {
        if (batch == nullptr) {
            break;
        }
        const RECT& place = move.place;
        batch = DeferWindowPos(batch, move.control, nullptr, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, Placing);
    }
    if (batch != nullptr && EndDeferWindowPos(batch) != FALSE) {
        return;
    }
    for (const ControlMove& move : moves) {
        const RECT& place = move.place;
        SetWindowPos(move.control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, Placing);
    }
}

}  // namespace

FormWindow::FormWindow(const layout::FormSpec& form, HINSTANCE instance,
                       kova::window::FormBehaviour& behaviour, const Options& options)
    : form_(form),
      behaviour_(behaviour),
      onClose_(options.onClose),
      onEscape_(options.onEscape),
      dpiFunctions_(options.assume),
      controls_(form.controls.size()),
      radioItems_(form.radioItems.size()),
      backgrounds_(form.controls.size()) {
    for (const kova::window::StoredEntry& entry : behaviour.Entries()) {
        entries_.push_back(IndexOf(entry.name));
    }
    RegisterWindowClass(instance, form.className, &FormWindow::WindowProcedure);
    // Sized for the system's dpi first; once the window exists it knows its monitor's dpi.
    const UINT systemDpi = dpiFunctions_.ForSystem();
    const SIZE frame = FrameSize(form, dpiFunctions_, systemDpi);
    CreateWindowExW(WindowExStyle, form.className, form.caption, WindowStyle,
                    Scale(form.position.x, systemDpi), Scale(form.position.y, systemDpi), frame.cx,
                    frame.cy, nullptr, nullptr, instance, this);
    if (!window_) {
        return;
    }
    const UINT dpi = dpiFunctions_.ForWindow(Handle());
    CreateFonts(dpi);
    CreateControls(instance);
    if (dpi != systemDpi) {
        const SIZE scaled = FrameSize(form, dpiFunctions_, dpi);
        SetWindowPos(Handle(), nullptr, Scale(form.position.x, dpi), Scale(form.position.y, dpi),
                     scaled.cx, scaled.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (options.placement == Placement::WithinWorkArea) {
        PlaceWithinWorkArea();
    }
    built_ = true;
}

void FormWindow::Show(int showCommand) {
    if (!window_) {
        return;
    }
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    PostMessageW(Handle(), SetAccessibleNamesMessage, 0, 0);
}

void FormWindow::BringForward() const {
    if (!window_) {
        return;
    }
    if (IsIconic(Handle()) != FALSE) {
        ShowWindow(Handle(), SW_RESTORE);
    }
    SetForegroundWindow(Handle());
}

HWND FormWindow::Control(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

HWND FormWindow::RadioItem(int item) const {
    return radioItems_.at(static_cast<std::size_t>(item));
}

int FormWindow::ItemIndex() const {
    for (std::size_t item = 0; item < radioItems_.size(); ++item) {
        if (SendMessageW(radioItems_[item], BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return static_cast<int>(item);
        }
    }
    return -1;
}

std::wstring FormWindow::Text(int index) const { return WindowText(Control(index)); }

int FormWindow::IndexOf(std::string_view name) const {
    const auto found = std::find_if(
        form_.controls.begin(), form_.controls.end(),
        [name](const layout::ControlSpec& control) { return SameName(control.name, name); });
    return found == form_.controls.end()
               ? -1
               : static_cast<int>(std::distance(form_.controls.begin(), found));
}

kova::window::Inputs FormWindow::Inputs() const {
    kova::window::Inputs now;
    now.texts.reserve(entries_.size());
    for (const int entry : entries_) {
        now.texts.push_back(entry >= 0 ? Utf8Text(Text(entry)) : std::string());
    }
    now.itemIndex = ItemIndex();
    return now;
}

void FormWindow::Apply(const kova::window::Changes& changes) {
    for (const kova::window::ControlChange& change : changes) {
        const int index = IndexOf(change.control);
        if (index < 0) {
            continue;
        }
        if (change.aspect == kova::window::ControlChange::Aspect::Visible) {
            ShowControl(index, change.visible);
            continue;
        }
        const std::wstring text = WideText(change.text);
        if (Spec(index).kind == layout::Kind::Label) {
            SetLabelText(index, text);
        } else if (Text(index) != text) {
            // A box whose text stays is left alone: nothing repaints that did not change.
            SetBoxText(index, text);
        }
    }
}

void FormWindow::SetBoxText(int index, std::wstring_view text) const {
    HWND control = Control(index);
    const std::wstring terminated(text);
    SetWindowTextW(control, terminated.c_str());
    // A box narrower than its text shows the start of it.
    SendMessageW(control, EM_SETSEL, 0, 0);
    SendMessageW(control, EM_SCROLLCARET, 0, 0);
}

bool FormWindow::SetLabelText(int index, std::wstring_view text) {
    HWND label = Control(index);
    if (WindowText(label) == text) {
        return false;
    }
    const std::wstring caption(text);
    SetWindowTextW(label, caption.c_str());
    const layout::ControlSpec& controlLayout = Spec(index);
    if (SizedToCaption(controlLayout)) {
        const SIZE extent =
            MeasuringContext(Handle()).Extent(FontFor(controlLayout), caption.c_str());
        SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (controlLayout.announced) {
        NotifyWinEvent(LiveRegionChangedEvent, label, OBJID_CLIENT, CHILDID_SELF);
    }
    return true;
}

void FormWindow::ShowControl(int index, bool shown) const {
    ShowWindow(Control(index), shown ? SW_SHOWNA : SW_HIDE);
}

UINT FormWindow::AddSystemMenuItem(const wchar_t* text, std::function<void()> chosen) {
    HMENU menu = GetSystemMenu(Handle(), FALSE);
    if (menu == nullptr) {
        return 0;
    }
    if (systemMenuItems_.empty()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    const UINT id =
        FirstSystemMenuItemId + (static_cast<UINT>(systemMenuItems_.size()) * SystemMenuItemIdStep);
    AppendMenuW(menu, MF_STRING, id, text);
    systemMenuItems_.push_back(std::move(chosen));
    return id;
}

LRESULT CALLBACK FormWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* const form = static_cast<FormWindow*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        SetPropW(window, FormWindowProperty, window);
        form->window_.reset(window);
    }
    auto* const form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // Destroyed by the user or by the owner: either way the handle is no longer ours.
        RemovePropW(window, FormWindowProperty);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        static_cast<void>(form->window_.release());
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0) {
            OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        } else if (LOWORD(wParam) == IDCANCEL && onEscape_ == OnEscape::Close) {
            // Escape, through the dialog manager: IDCANCEL from no control, as the window has
            // no Cancel button.
            SendMessageW(Handle(), WM_CLOSE, 0, 0);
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
    case WM_SYSCOMMAND:
        if (OnSystemCommand(wParam)) {
            return 0;
        }
        return DefWindowProcW(Handle(), message, wParam, lParam);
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

const layout::ControlSpec& FormWindow::Spec(int index) const {
    return form_.controls[static_cast<std::size_t>(index)];
}

void FormWindow::CreateFonts(UINT dpi) {
    dpi_ = dpi;
    font_ = CreateWindowFont(form_, dpi, false);
    boldFont_ = CreateWindowFont(form_, dpi, true);
}

HFONT FormWindow::FontFor(const layout::ControlSpec& controlLayout) const {
    return controlLayout.bold ? boldFont_.get() : font_.get();
}

bool FormWindow::SizedToCaption(const layout::ControlSpec& controlLayout) {
    return controlLayout.kind == layout::Kind::Label && controlLayout.text[0] != L'\0';
}

std::vector<RECT> FormWindow::ControlPlaces() const {
    std::vector<RECT> places(form_.controls.size());
    // One device context measures every caption.
    const MeasuringContext measuring(Handle());
    for (std::size_t index = 0; index < form_.controls.size(); ++index) {
        const layout::ControlSpec& controlLayout = form_.controls[index];
        RECT place = Scale(controlLayout.rect, dpi_);
        if (SizedToCaption(controlLayout)) {
            // A label is as wide and high as its caption (the one it shows now, once it
            // exists); its top-left corner stays.
            const std::wstring caption = controls_.at(index) != nullptr
                                             ? WindowText(controls_.at(index))
                                             : std::wstring(controlLayout.text);
            const SIZE extent = measuring.Extent(FontFor(controlLayout), caption.c_str());
            place.right = place.left + extent.cx;
            place.bottom = place.top + extent.cy;
        }
        places.at(index) = place;
    }
    return places;
}

RECT FormWindow::RadioItemPlace(std::size_t item) const {
    const layout::Rect& group = form_.controls[static_cast<std::size_t>(form_.radioGroup)].rect;
    const layout::Rect& inGroup = form_.radioItems[item].rect;
    return Scale(layout::Rect{group.left + inGroup.left, group.top + inGroup.top, inGroup.width,
                              inGroup.height},
                 dpi_);
}

void FormWindow::CreateControls(HINSTANCE instance) {
    // Each control is created once, at its place and with its font: every extra move of a
    // child window is one more trip through the window manager before the window shows.
    const std::vector<RECT> places = ControlPlaces();
    for (std::size_t index = 0; index < form_.controls.size(); ++index) {
        const layout::ControlSpec& controlLayout = form_.controls[index];
        const ControlClass kind = ClassFor(controlLayout, !controlLayout.hiddenAtStart);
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
        if (controlLayout.keepsStartInView) {
            KeepStartInView(control);
        }
        if (controlLayout.background != layout::NoColour) {
            backgrounds_.at(index).reset(CreateSolidBrush(ColourRef(controlLayout.background)));
        }
        if (static_cast<int>(index) == form_.radioGroup) {
            CreateRadioItems(instance);
        }
    }
}

void FormWindow::CreateRadioItems(HINSTANCE instance) {
    // The items follow their group, the first one starting the group that the arrow keys move
    // in. The selected item is the group's tab stop, so Tab enters it there.
    for (std::size_t item = 0; item < form_.radioItems.size(); ++item) {
        const bool selected = static_cast<int>(item) == form_.itemIndex;
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON |
                            (item == 0 ? WS_GROUP : 0U) | (selected ? WS_TABSTOP : 0U);
        const RECT place = RadioItemPlace(item);
        HWND radio =
            CreateWindowExW(0, L"BUTTON", form_.radioItems[item].text, style, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, Handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstRadioItemId + item)),
                            instance, nullptr);
        radioItems_.at(item) = radio;
        SendMessageW(radio, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        if (selected) {
            SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
        }
    }
}

void FormWindow::PlaceWithinWorkArea() const {
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor) == FALSE) {
        return;
    }
    const POINT corner = WithinArea(frame, monitor.rcWork);
    if (corner.x != frame.left || corner.y != frame.top) {
        SetWindowPos(Handle(), nullptr, corner.x, corner.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormWindow::ApplyDpi(UINT dpi) {
    // The controls use the old fonts until they are given the new ones.
    const UniqueFont oldFont = std::move(font_);
    const UniqueFont oldBoldFont = std::move(boldFont_);
    CreateFonts(dpi);
    const std::vector<RECT> places = ControlPlaces();
    std::vector<ControlMove> moves;
    moves.reserve(controls_.size() + radioItems_.size());
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        moves.push_back(ControlMove{controls_.at(index), places.at(index)});
        SendMessageW(controls_.at(index), WM_SETFONT,
                     reinterpret_cast<WPARAM>(FontFor(form_.controls[index])), FALSE);
    }
    for (std::size_t item = 0; item < radioItems_.size(); ++item) {
        moves.push_back(ControlMove{radioItems_.at(item), RadioItemPlace(item)});
        SendMessageW(radioItems_.at(item), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()),
                     FALSE);
    }
    MoveControls(moves);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void FormWindow::SetAccessibleNames() const {
    std::vector<AccessibleName> names;
    for (std::size_t index = 0; index < form_.controls.size(); ++index) {
        const wchar_t* name = form_.controls[index].accessibleName;
        if (name[0] != L'\0') {
            names.push_back(AccessibleName{controls_.at(index), name});
        }
    }
    std::vector<HWND> liveRegions;
    for (std::size_t index = 0; index < form_.controls.size(); ++index) {
        if (form_.controls[index].announced) {
            liveRegions.push_back(controls_.at(index));
        }
    }
    // Windows without the annotation service (Wine among them) leave the names unset; the
    // window works the same.
    static_cast<void>(win32::SetAccessibleNames(names, liveRegions));
}

void FormWindow::OnCommand(HWND control, UINT notification) {
    const int id = GetDlgCtrlID(control);
    if (notification == EN_CHANGE) {
        const int index = id - FirstControlId;
        if (index >= 0 && index < static_cast<int>(controls_.size()) && IsEntry(Spec(index))) {
            OnChange();
        }
    } else if (notification == BN_CLICKED && id >= FirstRadioItemId &&
               id < FirstRadioItemId + static_cast<int>(radioItems_.size())) {
        OnRadioItemClick();
    }
}

void FormWindow::OnChange() {
    // The behaviour tells a real change from a notification that changes nothing (an edit that
    // types a selected character over with itself, a click on the item already selected).
    if (built_) {
        Apply(behaviour_.Changed(Inputs()));
    }
}

void FormWindow::OnRadioItemClick() {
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
    // Auto radio buttons report a click on the item already selected too.
    OnChange();
}

LRESULT FormWindow::OnControlColour(HDC deviceContext, HWND control, bool isStatic) {
    const int index = GetDlgCtrlID(control) - FirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size()) ||
        controls_.at(static_cast<std::size_t>(index)) != control) {
        return DefWindowProcW(Handle(), isStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                              reinterpret_cast<WPARAM>(deviceContext),
                              reinterpret_cast<LPARAM>(control));
    }
    const layout::ControlSpec& controlLayout = Spec(index);
    const UniqueBrush& background = backgrounds_.at(static_cast<std::size_t>(index));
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
    COLORREF text = GetSysColor(controlLayout.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (controlLayout.enabled && controlLayout.textColour != layout::NoColour) {
        text = ReadableTextColour(ColourRef(controlLayout.textColour), GetSysColor(colour), text);
    }
    SetTextColor(deviceContext, text);
    SetBkColor(deviceContext, GetSysColor(colour));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
}

void FormWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    ApplyDpi(dpi);
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::OnActivate(bool active) {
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

bool FormWindow::OnSystemCommand(WPARAM command) const {
    const WPARAM id = command & SystemCommandMask;
    if (id < FirstSystemMenuItemId) {
        return false;
    }
    const WPARAM item = (id - FirstSystemMenuItemId) / SystemMenuItemIdStep;
    if ((id - FirstSystemMenuItemId) % SystemMenuItemIdStep != 0 ||
        item >= systemMenuItems_.size()) {
        return false;
    }
    systemMenuItems_.at(item)();
    return true;
}

bool IsFormWindow(HWND window) { return GetPropW(window, FormWindowProperty) != nullptr; }

}  // namespace win32
