// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The page's way into the conversion core: plain C functions over byte buffers that the page
// owns, so no conversion logic lives in the page's script and nothing is kept between calls.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "kova/conversion.h"
#include "kova/decoding.h"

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

// The item index of the decoder's byte-order choice: 1 is Siemens order, every other index
// device order, the choice's default.
kova::ByteOrder OrderOfItem(int itemIndex) {
    return itemIndex == 1 ? kova::ByteOrder::Siemens : kova::ByteOrder::Device;
}

// Writes the texts one after the other, each ended by a zero byte, when they fit in `shown`;
// returns the bytes they take either way.
template <std::size_t Count>
std::size_t WriteTexts(const std::array<std::string_view, Count>& texts, std::span<char> shown) {
    std::size_t size = 0;
    for (const std::string_view text : texts) {
        size += text.size() + 1;
    }
    if (size <= shown.size()) {
        auto at = shown.begin();
        for (const std::string_view text : texts) {
            at = std::copy(text.begin(), text.end(), at);
            *at++ = '\0';
        }
    }
    return size;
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

// `text` holds `length` bytes of the decoder's bytes entry in UTF-8, `itemIndex` is the byte-order
// choice. Writes what the decoder shows into `shown`, which holds `capacity` bytes: the signed,
// unsigned and hexadecimal texts of the value, the bytes in the other order and the reason, each
// ended by a zero byte. A reason names a place in the entry, so its length has no fixed bound:
// when the texts take more than `capacity`, nothing is written and the page calls again with the
// size returned.
EMSCRIPTEN_KEEPALIVE std::size_t KovaDecodeOperand(const char* text, std::size_t length,
                                                   int itemIndex, char* shown,
                                                   std::size_t capacity) {
    const kova::DecodingResult result =
        kova::DecodeOperand(std::string_view(text, length), OrderOfItem(itemIndex));
    return WriteTexts(
        std::array<std::string_view, 5>{result.signedText, result.unsignedText, result.hexText,
                                        result.otherOrderText, result.reason},
        std::span<char>(shown, capacity));
}

}  // extern "C"
