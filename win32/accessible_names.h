// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <span>

namespace win32 {

struct AccessibleName {
    HWND control;
    const wchar_t* name;
};

// Gives each control the name screen readers announce, through Dynamic Annotation (MSAA and UI
// Automation read it). Returns how many names were set; the window works the same without
// them. Needs COM initialised on the calling thread. The annotation service lives in oleacc.dll,
// which COM loads only here, not at the program's start.
int SetAccessibleNames(std::span<const AccessibleName> names);

}  // namespace win32
