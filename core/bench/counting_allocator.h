// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Heap allocations made by this process so far, counted by the benchmark's replacement of the
// global operator new. Lets a benchmark report allocations per call.
std::uint64_t HeapAllocationCount() noexcept;
