// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "dpi_functions.h"

#include <string>

namespace win32 {

namespace {

// Values from Microsoft's documentation of the Windows 8.1 and Windows 10 dpi functions, whose
// headers declare them only for those Windows.
const auto PerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
constexpr int DpiAwarenessUnaware = 0;        // DPI_AWARENESS_UNAWARE
constexpr int ProcessDpiUnaware = 0;          // PROCESS_DPI_UNAWARE
constexpr int ProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE
constexpr int EffectiveDpi = 0;               // MDT_EFFECTIVE_DPI

// A function of a loaded library as the type it has, or null where the library lacks it.
template <typename Function>
Function Lookup(HMODULE library, const char* name) {
    // A library that failed to load counts as one without the function, so callers need no check
    // of their own.
    if (library == nullptr) {
        return nullptr;
    }
    // Through void (*)(): the one function pointer type the compiler accepts any other from.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// A library from the system folder only, never from the program's folder or the current one.
HMODULE LoadSystemLibrary(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    // On success the length excludes the terminating null; a buffer too small gives the size
    // needed instead, so a length of 260 or more means the path did not fit.
    if (length == 0 || length >= path.size()) {
        return nullptr;
    }
    // Cuts the unused nulls, so that the file name joins the folder: a folder of 19 characters
    // gives a path of 19 + 1 + 10 = 30 for shcore.dll.
    path.resize(length);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str());
}

}  // namespace

// Fills the pointers that the other methods test for null to choose their path. Windows81 skips
// the user32.dll lookups and so goes on to shcore.dll; Windows7 leaves every pointer null, which
// selects the oldest calls throughout.
DpiFunctions::DpiFunctions(Assume assume) {
    if (assume == Assume::ThisWindows) {
        // user32.dll is loaded with the program, which imports from it.
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        getDpiForWindow_ = Lookup<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
        getDpiForSystem_ = Lookup<GetDpiForSystemFunction>(user32, "GetDpiForSystem");
        adjustWindowRectExForDpi_ =
            Lookup<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
        getThreadDpiAwarenessContext_ =
            Lookup<GetThreadDpiAwarenessContextFunction>(user32, "GetThreadDpiAwarenessContext");
        getAwarenessFromDpiAwarenessContext_ = Lookup<GetAwarenessFromDpiAwarenessContextFunction>(
            user32, "GetAwarenessFromDpiAwarenessContext");
        setProcessDpiAwarenessContext_ =
            Lookup<SetProcessDpiAwarenessContextFunction>(user32, "SetProcessDpiAwarenessContext");
    }
    if (assume == Assume::Windows7 || getDpiForWindow_ != nullptr) {
        return;
    }
    shcore_.reset(LoadSystemLibrary(L"shcore.dll"));
    getDpiForMonitor_ = Lookup<GetDpiForMonitorFunction>(shcore_.get(), "GetDpiForMonitor");
    getProcessDpiAwareness_ =
        Lookup<GetProcessDpiAwarenessFunction>(shcore_.get(), "GetProcessDpiAwareness");
    setProcessDpiAwareness_ =
        Lookup<SetProcessDpiAwarenessFunction>(shcore_.get(), "SetProcessDpiAwareness");
}

// Tests the pointers in the same order as ForWindow. It tells which function is present, not
// whether a call succeeds: ForWindow can still fall back to the system's dpi when the monitor's
// query fails.
DpiSource DpiFunctions::Source() const {
    if (getDpiForWindow_ != nullptr) {
        return DpiSource::Window;
    }
    return getDpiForMonitor_ != nullptr ? DpiSource::Monitor : DpiSource::System;
}

UINT DpiFunctions::ForSystem() const {
    if (getDpiForSystem_ != nullptr) {
        return getDpiForSystem_();
    }
    // The null window stands for the whole screen; its device context is shared and has to be
    // released after the reading.
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return USER_DEFAULT_SCREEN_DPI;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT DpiFunctions::ForWindow(HWND window) const {
    if (getDpiForWindow_ != nullptr) {
        return getDpiForWindow_(window);
    }
    if (getDpiForMonitor_ != nullptr) {
        UINT dpiX = 0;
        UINT dpiY = 0;
        // A window outside every monitor takes the nearest one, so there is a monitor to ask. A
        // failed call or a zero dpi falls through to the system's value, which keeps a zero from
        // reaching the scaling.
        if (SUCCEEDED(getDpiForMonitor_(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                        EffectiveDpi, &dpiX, &dpiY)) &&
            dpiY > 0) {
            return dpiY;
        }
    }
    return ForSystem();
}

// The rectangle is passed by value, widened in place and returned, so the caller's copy stays as
// it was. FALSE means that the window has no menu bar. In the fallback `dpi` goes unused.
RECT DpiFunctions::WindowRect(RECT client, DWORD style, DWORD exStyle, UINT dpi) const {
    if (adjustWindowRectExForDpi_ != nullptr) {
        adjustWindowRectExForDpi_(&client, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    }
    return client;
}

// Tries the newest complete set of functions first and stops there even if the change is refused.
// Each branch changes only a process that is still unaware, so an awareness set earlier, as by a
// manifest, is kept. Call it before the first window is created, since awareness is meant to be
// settled by then.
void DpiFunctions::EnsureProcessAwareness() const {
    if (getThreadDpiAwarenessContext_ != nullptr &&
        getAwarenessFromDpiAwarenessContext_ != nullptr &&
        setProcessDpiAwarenessContext_ != nullptr) {
        if (getAwarenessFromDpiAwarenessContext_(getThreadDpiAwarenessContext_()) ==
            DpiAwarenessUnaware) {
            static_cast<void>(setProcessDpiAwarenessContext_(PerMonitorAwareV2));
        }
        return;
    }
    if (getProcessDpiAwareness_ != nullptr && setProcessDpiAwareness_ != nullptr) {
        int awareness = ProcessDpiUnaware;
        // The null handle asks about the current process. A failed query changes nothing, as the
        // starting value alone is not taken for an answer.
        if (SUCCEEDED(getProcessDpiAwareness_(nullptr, &awareness)) &&
            awareness == ProcessDpiUnaware) {
            static_cast<void>(setProcessDpiAwareness_(ProcessPerMonitorDpiAware));
        }
        return;
    }
    if (IsProcessDPIAware() == FALSE) {
        static_cast<void>(SetProcessDPIAware());
    }
}

}  // namespace win32
