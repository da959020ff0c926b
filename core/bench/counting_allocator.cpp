// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The one mutable global of the benchmark: replacing operator new leaves no other place to count.
std::atomic<std::uint64_t> allocations{0};
}  // namespace

std::uint64_t HeapAllocationCount() noexcept { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
