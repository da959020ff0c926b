#include "ratio_reporter.h"

#include <cstdio>
#include <string_view>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && run.error_message.empty()) {
            const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanosecondsByName_[run.run_name.function_name] =
                run.GetAdjustedRealTime() * toNanoseconds;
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
    std::fflush(stdout);
}
