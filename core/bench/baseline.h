// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// The same jobs as the core's, done the obvious way with the standard library's general tools
// (std::strtol, std::snprintf): the yardstick the benchmark compares the core against.

#include <cstdint>
#include <string>
#include <string_view>

#include "kova/conversion.h"

namespace baseline {

kova::EntryReading ReadEntry(std::string_view text);
std::string FormatByteText(std::uint32_t value);
std::string DeviceOrder(std::string_view byteText);
std::string SiemensOrder(std::string_view byteText);
kova::ConversionResult ConvertOpcode(std::string_view text, kova::ParameterMode mode);
kova::ConversionResult ConvertOperand(std::string_view text);

}  // namespace baseline
