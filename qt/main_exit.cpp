// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "main_exit.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int MainExitStatus(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return status;
    }
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // Ends the process with the sanitizer's exit code if anything of ours leaked; what the
    // running application still holds is reachable and is not reported.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
