// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Reads the converter window or the decoder window of another process in the same Wine prefix
// (or Windows session), as a screen reader or test tool would, and prints what it finds as one
// JSON object per line:
//   window_reader find [WINDOW]      where the window and its client area lie on the screen,
//                                    whether it is in front or minimised, which control has
//                                    the focus
//   window_reader dump [WINDOW]      the same, then every child control: id, class, text,
//                                    place, style, check, selection; for an edit also the
//                                    character at the left edge of its formatting rectangle
//                                    (EM_GETRECT, EM_CHARFROMPOS) and, where the caret is, the
//                                    character the caret stands before
//   window_reader close [WINDOW]     asks the window to close (WM_CLOSE)
//   window_reader minimize [WINDOW]  minimises it, as its Minimize button does
//   window_reader clipboard          the Windows clipboard's text as programs in the prefix see
//   window_reader serve              reads those commands from standard input, one a line, and
//                                    answers each with its lines and then "end" (one process
//                                    for many reads)
// WINDOW is "converter" (the default), "decoder" or "about" (the About message box). Texts are read
// with WM_GETTEXT, which works across processes (GetWindowText does not for another process's
// edits). Exits 1 when the window is not there.
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

struct Window {
    const wchar_t* className;
    const wchar_t* caption;
};
constexpr Window Converter{L"TForm1", L"KOVA-Profibus-DP - write/read parameter - decimal -> HEX"};
constexpr Window Decoder{L"TForm2", L"KOVA-Profibus-DP - parameter value - HEX -> decimal"};
// A message box is a dialog of the system's dialog class.
constexpr Window About{L"#32770", L"About kova-pb-dp"};

std::string Json(std::wstring_view text) {
    std::string out = "\"";
    for (const wchar_t unit : text) {
        if (unit == L'"' || unit == L'\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(unit));
            out += escaped.data();
        }
    }
    return out + "\"";
}

std::wstring Text(HWND window) {
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied =
        static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                              reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return {name.data(), static_cast<std::size_t>(length)};
}

// The index of the character nearest to a point of the edit (EM_CHARFROMPOS).
int CharacterAt(HWND edit, int x, int y) {
    return LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, y)));
}

// The character at the left edge of the edit's formatting rectangle: 0 when it shows the start
// of its text.
int FirstCharacterShown(HWND edit) {
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return CharacterAt(edit, format.left, (format.top + format.bottom) / 2);
}

// The character the edit's caret stands before, or -1 when the caret is not in it.
int CaretCharacter(HWND edit) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(edit, nullptr), &thread) == FALSE ||
        thread.hwndCaret != edit) {
        return -1;
    }
    const RECT& caret = thread.rcCaret;
    return CharacterAt(edit, caret.left, (caret.top + caret.bottom) / 2);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM parentParameter) {
    auto* const parent = reinterpret_cast<HWND>(parentParameter);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    const std::wstring className = ClassOf(control);
    const auto style = static_cast<unsigned long>(GetWindowLongPtrW(control, GWL_STYLE));
    std::printf(
        "{\"id\": %d, \"class\": %s, \"text\": %s, \"rect\": [%ld, %ld, %ld, %ld], "
        "\"style\": %lu, \"visible\": %s",
        GetDlgCtrlID(control), Json(className).c_str(), Json(Text(control)).c_str(), place.left,
        place.top, place.right - place.left, place.bottom - place.top, style,
        (style & WS_VISIBLE) != 0 ? "true" : "false");
    if (CompareStringOrdinal(className.c_str(), -1, L"Edit", -1, TRUE) == CSTR_EQUAL) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const LRESULT limit = SendMessageW(control, EM_GETLIMITTEXT, 0, 0);
        std::printf(R"(, "selection": [%lu, %lu], "limit": %lld, "firstShown": %d, "caret": %d)",
                    start, end, static_cast<long long>(limit), FirstCharacterShown(control),
                    CaretCharacter(control));
    } else if (CompareStringOrdinal(className.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
        std::printf(", \"checked\": %s",
                    SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "true" : "false");
    }
    std::printf("}\n");
    return TRUE;
}

void PrintClipboard() {
    std::wstring text;
    if (OpenClipboard(nullptr) != FALSE) {
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        if (data != nullptr) {
            const auto* units = static_cast<const wchar_t*>(GlobalLock(data));
            if (units != nullptr) {
                text = units;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    std::printf("{\"clipboard\": %s}\n", Json(text).c_str());
}

// Runs one command ("dump", "dump decoder", ...); false if the window is not there.
bool Run(std::string_view request) {
    const std::size_t blank = request.find(' ');
    const std::string_view command = request.substr(0, blank);
    const std::string_view target =
        blank == std::string_view::npos ? "converter" : request.substr(blank + 1);
    if (command == "clipboard") {
        PrintClipboard();
        return true;
    }
    const Window& wanted = target == "decoder" ? Decoder : target == "about" ? About : Converter;
    HWND window = FindWindowW(wanted.className, wanted.caption);
    if (window == nullptr) {
        std::printf("{\"found\": false}\n");
        return false;
    }
    if (command == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return true;
    }
    if (command == "minimize") {
        PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return true;
    }
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT client{};
    GetClientRect(window, &client);
    RECT frame{};
    GetWindowRect(window, &frame);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    const int focus = thread.hwndFocus != nullptr && IsChild(window, thread.hwndFocus) != FALSE
                          ? GetDlgCtrlID(thread.hwndFocus)
                          : 0;
    std::printf(
        "{\"found\": true, \"clientOrigin\": [%ld, %ld], \"clientSize\": [%ld, %ld], "
        "\"frame\": [%ld, %ld, %ld, %ld], \"focus\": %d, \"foreground\": %s, "
        "\"minimized\": %s, \"visible\": %s}\n",
        origin.x, origin.y, client.right, client.bottom, frame.left, frame.top,
        frame.right - frame.left, frame.bottom - frame.top, focus,
        GetForegroundWindow() == window ? "true" : "false",
        IsIconic(window) != FALSE ? "true" : "false",
        IsWindowVisible(window) != FALSE ? "true" : "false");
    if (command == "dump") {
        EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view command = argc > 1 ? argv[1] : "dump";
    if (command != "serve") {
        std::string request(command);
        if (argc > 2) {
            request += ' ';
            request += argv[2];
        }
        const bool found = Run(request);
        std::fflush(stdout);
        return found ? 0 : 1;
    }
    std::array<char, 64> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), stdin) != nullptr) {
        std::string_view request(line.data());
        while (!request.empty() && (request.back() == '\n' || request.back() == '\r')) {
            request.remove_suffix(1);
        }
        Run(request);
        std::printf("end\n");
        std::fflush(stdout);
    }
    return 0;
}
