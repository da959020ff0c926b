// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The page's way into the conversion core: plain C functions over byte buffers that the page
// owns, so no conversion logic lives in the page's script and nothing is kept between calls.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kova/conversion.h"

namespace {

// What a conversion shows, in a block the page allocates and reads back: both byte texts
// (zero-padded should one ever be shorter) and the "to big" flag.
struct ShownResult {
    std::array<char, kova::ByteTextLength> deviceText;
    std::array<char, kova::ByteTextLength> siemensText;
    std::uint8_t tooBig;
};
// The page reads the block at these offsets.
static_assert(offsetof(ShownResult, siemensText) == 11 && offsetof(ShownResult, tooBig) == 22 &&
              sizeof(ShownResult) == 23);

void CopyText(std::string_view text, std::array<char, kova::ByteTextLength>& target) {
    target.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), target.size()), target.begin());
}

void Show(const kova::ConversionResult& result, ShownResult& shown) {
    CopyText(result.deviceText, shown.deviceText);
    CopyText(result.siemensText, shown.siemensText);
    shown.tooBig = result.tooBig ? 1 : 0;
}

}  // namespace

extern "C" {

// `text` holds `length` single-byte characters of the parameter number entry.
EMSCRIPTEN_KEEPALIVE void KovaConvertOpcode(const char* text, std::size_t length, int mode,
                                            ShownResult* shown) {
    Show(kova::ConvertOpcode(std::string_view(text, length), mode), *shown);
}

// `text` holds `length` single-byte characters of the parameter value entry.
EMSCRIPTEN_KEEPALIVE void KovaConvertOperand(const char* text, std::size_t length,
                                             ShownResult* shown) {
    Show(kova::ConvertOperand(std::string_view(text, length)), *shown);
}

}  // extern "C"
