// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "ratio_reporter.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Why a run has no time: Google Benchmark 1.8 renamed error_message (Debian 12's 1.7) to
// skip_message (Debian 13's and Ubuntu 24.04's).
template <typename BenchmarkRun>
const std::string& skipMessage(const BenchmarkRun& run) {
    if constexpr (requires { run.skip_message; }) {
        return run.skip_message;
    } else {
        return run.error_message;
    }
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && skipMessage(run).empty()) {
            const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanosecondsByName_[run.run_name.function_name] =
                run.GetAdjustedRealTime() * toNanoseconds;
            const auto allocations = run.counters.find("allocs/call");
            if (allocations != run.counters.end()) {
                allocationsByName_[run.run_name.function_name] = allocations->second.value;
            }
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    constexpr std::string_view prefix = "Baseline_";
    std::printf("\n%-16s %12s %14s %8s\n", "job", "core ns", "baseline ns", "speed-up");
    for (const auto& [name, nanoseconds] : nanosecondsByName_) {
        if (name.starts_with(prefix)) {
            continue;
        }
        const auto baseline = nanosecondsByName_.find(std::string(prefix) + name);
        if (baseline != nanosecondsByName_.end() && nanoseconds > 0) {
            std::printf("%-16s %12.1f %14.1f %7.1fx\n", name.c_str(), nanoseconds, baseline->second,
                        baseline->second / nanoseconds);
        }
    }
    for (const auto& [name, nanoseconds] : nanosecondsByName_) {
        const auto baseline = nanosecondsByName_.find(std::string(prefix) + name);
        if (name.starts_with(prefix) || baseline == nanosecondsByName_.end() || nanoseconds <= 0) {
            continue;
        }
        const auto allocations = allocationsByName_.find(name);
        const double perCall = allocations == allocationsByName_.end() ? 0 : allocations->second;
        const double speedUp = baseline->second / nanoseconds;
        std::printf(
            "figure: core: %s per call | %.1f ns, %.1fx the baseline's speed, %.2f heap "
            "allocations | faster than std::strtol/std::snprintf, no allocation | %s\n",
            name.c_str(), nanoseconds, speedUp, perCall,
            speedUp > 1 && perCall == 0 ? "met" : "NOT met");
    }
    std::fflush(stdout);
}
