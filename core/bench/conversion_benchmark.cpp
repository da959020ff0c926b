// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Times the core's entry reading, byte text and both conversions against the baseline that does
// the same jobs with std::strtol and std::snprintf, and counts heap allocations per call.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "baseline.h"
#include "counting_allocator.h"
#include "kova/conversion.h"
#include "ratio_reporter.h"

namespace {

// Entries a user types: short and long decimals, hex, signs, an overflow and a bad character.
constexpr std::array<std::string_view, 8> Entries{"0",          "100",        "-5",  "$FFFF",
                                                  "2147483647", "9999999999", "12a", " 0x1F"};

// Cycles through the entries, one per iteration, so the reported time is a mean over short, long
// and malformed texts rather than the cost of one kind.
template <typename Job>
void RunOverEntries(benchmark::State& state, Job job) {
    std::size_t i = 0;
    const std::uint64_t allocationsBefore = HeapAllocationCount();
    for (auto _ : state) {
        // Keeps the compiler from dropping a call whose result is otherwise unused.
        benchmark::DoNotOptimize(job(Entries[i]));
        i = (i + 1) % Entries.size();
    }
    // The right side of an assignment is evaluated first, so the counter's own map entry is not
    // counted. RatioReporter looks this name up, so change it in both places.
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(HeapAllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

template <typename Format>
void RunOverValues(benchmark::State& state, Format format) {
    std::uint32_t value = 0x12345678;
    const std::uint64_t allocationsBefore = HeapAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(format(value));
        // A linear congruential step modulo 2^32. The increment is odd and the multiplier less one
        // is a multiple of 4, so all 32-bit values come up before one repeats.
        value = value * 1664525U + 1013904223U;
    }
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(HeapAllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

void ReadEntry(benchmark::State& s) { RunOverEntries(s, kova::ReadEntry); }
void Baseline_ReadEntry(benchmark::State& s) { RunOverEntries(s, baseline::ReadEntry); }

void FormatByteText(benchmark::State& s) { RunOverValues(s, kova::FormatByteText); }
void Baseline_FormatByteText(benchmark::State& s) { RunOverValues(s, baseline::FormatByteText); }

void ConvertOpcode(benchmark::State& s) {
    // The lambda fixes the mode, since the loop passes nothing but the text.
    RunOverEntries(s, [](std::string_view t) { return kova::ConvertOpcode(t, kova::WriteMode); });
}
void Baseline_ConvertOpcode(benchmark::State& s) {
    RunOverEntries(s,
                   [](std::string_view t) { return baseline::ConvertOpcode(t, kova::WriteMode); });
}

void ConvertOperand(benchmark::State& s) { RunOverEntries(s, kova::ConvertOperand); }
void Baseline_ConvertOperand(benchmark::State& s) { RunOverEntries(s, baseline::ConvertOperand); }

// The function name becomes the benchmark's name, and RatioReporter finds twins by it: a baseline
// must be called "Baseline_" plus the core job's exact name.
BENCHMARK(ReadEntry);
BENCHMARK(Baseline_ReadEntry);
BENCHMARK(FormatByteText);
BENCHMARK(Baseline_FormatByteText);
BENCHMARK(ConvertOpcode);
BENCHMARK(Baseline_ConvertOpcode);
BENCHMARK(ConvertOperand);
BENCHMARK(Baseline_ConvertOperand);

}  // namespace

// Written out instead of using the library's main macro so that the runs go through RatioReporter.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistake and ends
    // the program before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
