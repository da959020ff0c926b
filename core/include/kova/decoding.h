// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "kova/byte_entry_reading.h"

namespace kova {

// What the bytes of an operand decode to, as the texts a window shows. While the byte text is
// empty everything is empty; when it is wrong, only the reason is set.
struct DecodingResult {
    // The value as a signed decimal: typed into the parameter value entry, it gives these
    // bytes back.
    std::string signedText;
    std::string unsignedText;
    // "$000186A0": eight upper-case digits after "$", which the value entry reads too.
    std::string hexText;
    // The same four bytes as a byte text in the order that was not typed.
    std::string otherOrderText;
    std::string reason;

    friend bool operator==(const DecodingResult&, const DecodingResult&) = default;
};

// The way back from bus bytes 7 to 10 to the parameter value: the inverse of ConvertOperand.
[[nodiscard]] DecodingResult DecodeOperand(std::string_view text, ByteOrder order);

// The order a decoded value is shown in besides the one typed.
[[nodiscard]] constexpr ByteOrder OtherOrder(ByteOrder order) {
    return order == ByteOrder::Device ? ByteOrder::Siemens : ByteOrder::Device;
}

}  // namespace kova
