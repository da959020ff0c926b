// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

// How the tests work out, with the core alone, what the window must show. The core reads
// single-byte text: a UTF-16 unit above 0xFF has no single-byte form and becomes '?', which no
// entry accepts, so it stops the reading like any other bad character, at its own position. The
// window hands its texts to its portable behaviour as UTF-8, which reads them the same way; the
// tests check that it does.
[[nodiscard]] inline std::string EntryText(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t unit : text) {
        bytes.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    }
    return bytes;
}

// The core's results are ASCII byte texts.
[[nodiscard]] inline std::wstring DisplayText(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (const char byte : text) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    }
    return wide;
}

}  // namespace win32
