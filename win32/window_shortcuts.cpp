// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "window_shortcuts.h"

#include <vector>

namespace win32 {

namespace {

// The window property that hands the window's accelerator table to the message loop.
constexpr const wchar_t* ShortcutsProperty = L"KovaWindowShortcuts";

}  // namespace

WindowShortcuts::WindowShortcuts(HWND window, std::span<const ACCEL> keys) : window_(window) {
    // CreateAcceleratorTableW takes a writable array.
    std::vector<ACCEL> entries(keys.begin(), keys.end());
    if (window_ == nullptr || entries.empty()) {
        return;
    }
    table_ = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    if (table_ != nullptr) {
        SetPropW(window_, ShortcutsProperty, table_);
    }
}

WindowShortcuts::~WindowShortcuts() {
    if (table_ == nullptr) {
        return;
    }
    // The window may be gone already (closed by the user); then so is its property.
    if (IsWindow(window_) != FALSE && GetPropW(window_, ShortcutsProperty) == table_) {
        RemovePropW(window_, ShortcutsProperty);
    }
    DestroyAcceleratorTable(table_);
}

bool TranslateShortcut(HWND window, MSG& message) {
    auto* const table = static_cast<HACCEL>(GetPropW(window, ShortcutsProperty));
    return table != nullptr && TranslateAcceleratorW(window, table, &message) != 0;
}

}  // namespace win32
