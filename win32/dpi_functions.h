// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace win32 {

// Where the window's dpi comes from: Windows 10 1607 and later give each window's dpi,
// Windows 8.1 each monitor's, Windows 7 and 8 the system's only.
enum class DpiSource { Window, Monitor, System };

// The dpi functions newer than Windows 7, looked up at run time. Where this Windows lacks one,
// what it has takes its place: the system dpi from the screen's device context,
// AdjustWindowRectEx, SetProcessDPIAware; on Windows 8.1 the monitor's dpi. Only the source of
// the dpi differs; a missing function never stops the program.
class DpiFunctions {
public:
    // Which Windows to take the functions of: this one, or (to try the older paths on a newer
    // Windows) only those Windows 8.1 or Windows 7 has.
    enum class Assume { ThisWindows, Windows81, Windows7 };

    explicit DpiFunctions(Assume assume = Assume::ThisWindows);

    [[nodiscard]] DpiSource Source() const;
    [[nodiscard]] UINT ForSystem() const;
    [[nodiscard]] UINT ForWindow(HWND window) const;
    // The outer rectangle of a window with these styles whose client area is `client` at `dpi`.
    // Before Windows 10 1607 the frame is drawn at the system's dpi whatever the window's.
    [[nodiscard]] RECT WindowRect(RECT client, DWORD style, DWORD exStyle, UINT dpi) const;
    // Makes the process dpi aware where the manifest did not: per monitor where this Windows
    // knows it, else system aware. A refusal leaves the process as the system allows.
    void EnsureProcessAwareness() const;

private:
    // The signatures of Microsoft's documentation; the handle type of an awareness context is
    // an opaque pointer.
    using AwarenessContext = HANDLE;
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    using GetDpiForSystemFunction = UINT(WINAPI*)();
    using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    using GetThreadDpiAwarenessContextFunction = AwarenessContext(WINAPI*)();
    using GetAwarenessFromDpiAwarenessContextFunction = int(WINAPI*)(AwarenessContext);
    using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(AwarenessContext);
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    using GetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(HANDLE, int*);
    using SetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(int);

    struct LibraryDeleter {
        void operator()(HMODULE library) const noexcept { FreeLibrary(library); }
    };

    // Windows 10 1607 and later (SetProcessDpiAwarenessContext: 1703), in user32.dll.
    GetDpiForWindowFunction getDpiForWindow_ = nullptr;
    GetDpiForSystemFunction getDpiForSystem_ = nullptr;
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi_ = nullptr;
    GetThreadDpiAwarenessContextFunction getThreadDpiAwarenessContext_ = nullptr;
    GetAwarenessFromDpiAwarenessContextFunction getAwarenessFromDpiAwarenessContext_ = nullptr;
    SetProcessDpiAwarenessContextFunction setProcessDpiAwarenessContext_ = nullptr;
    // Windows 8.1 and later, in shcore.dll, loaded only where the window's dpi is not at hand.
    std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter> shcore_;
    GetDpiForMonitorFunction getDpiForMonitor_ = nullptr;
    GetProcessDpiAwarenessFunction getProcessDpiAwareness_ = nullptr;
    SetProcessDpiAwarenessFunction setProcessDpiAwareness_ = nullptr;
};

}  // namespace win32
