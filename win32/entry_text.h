// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

// The core reads single-byte text. A UTF-16 unit above 0xFF has no single-byte form and becomes
// '?', which no entry accepts, so it stops the reading like any other bad character, at its own
// position.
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

// The decoder reads UTF-8, so that it can name any character it finds and count characters,
// not UTF-16 units. A lone surrogate, which no character encodes, becomes U+FFFD.
[[nodiscard]] inline std::string Utf8Text(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int units = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), units, utf8.data(), bytes, nullptr, nullptr);
    }
    return utf8;
}

}  // namespace win32
