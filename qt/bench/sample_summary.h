// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

// Figures of a set of timed samples. On a shared machine a few runs are slowed down by other
// work, so the median is the figure to quote; the mean and the 99th percentile show the tail.
struct SampleSummary {
    double min;
    double median;
    double mean;
    double p99;
    double max;
};

[[nodiscard]] inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank),
                     samples.end());
    return samples[rank];
}

[[nodiscard]] inline double Median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

[[nodiscard]] inline SampleSummary Summarize(const std::vector<double>& samples) {
    if (samples.empty()) {
        return {0, 0, 0, 0, 0};
    }
    return {
        *std::min_element(samples.begin(), samples.end()), Median(samples),
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size()),
        Percentile(samples, 0.99), *std::max_element(samples.begin(), samples.end())};
}
