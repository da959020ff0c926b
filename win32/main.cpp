// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include <windows.h>
// windows.h first.
#include <commctrl.h>
#include <shobjidl.h>

#include "application.h"
#include "com_apartment.h"
#include "dpi_functions.h"
#include "message_loop.h"

// The parameter names are those of the declaration in the Windows headers.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPWSTR /*lpCmdLine*/,
                    int nShowCmd) {
    // The application's title groups its windows on the taskbar.
    static_cast<void>(SetCurrentProcessExplicitAppUserModelID(TForm1::ApplicationTitle));
    // The manifest declares per-monitor awareness; where it did not take effect, ask at run time.
    win32::DpiFunctions().EnsureProcessAwareness();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Application application(hInstance);
    TForm1& form1 = application.Form1();
    if (form1.Handle() == nullptr) {
        return 1;
    }
    form1.Show(nShowCmd);
    // COM serves only the accessible names, which the windows set from the message loop once
    // they show; starting COM (and its hidden apartment window) after the window is on screen
    // keeps it out of the start-up.
    const win32::ComApartment com;
    return win32::RunMessageLoop();
}
