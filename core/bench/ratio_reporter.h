// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual console table, then for every benchmark "X" that has a "Baseline_X" twin the
// ratio of their times: how many times faster the core is than the general-purpose way. Each
// job's figure also goes on a "figure:" line with its goal (faster than the baseline, no heap
// allocation), for the table of every benchmark (scripts/bench.sh).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> nanosecondsByName_;
    std::map<std::string, double> allocationsByName_;
};
