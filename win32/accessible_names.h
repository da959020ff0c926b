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
// Automation read it), and makes each of `liveRegions` a polite live region: UI Automation
// clients announce its new text when the window raises EVENT_OBJECT_LIVEREGIONCHANGED for it.
// Returns how many names and live settings were set; the window works the same without them.
// Needs COM initialised on the calling thread. The annotation service lives in oleacc.dll, which
// COM loads only here, not at the program's start.
int SetAccessibleNames(std::span<const AccessibleName> names,
                       std::span<const HWND> liveRegions = {});

}  // namespace win32
