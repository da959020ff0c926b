// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Starts the converter and the toolkit's floor program in turn on an X display and prints, for
// each, the median time until its window is mapped, its peak resident memory and its processor
// time, and the ratios; then one "figure:" line per ratio for scripts/bench.sh.
// Usage: kova_startup_benchmark RUNS PROGRAM FLOOR (startup_benchmark.sh sets up the display).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "sample_summary.h"
#include "x11_window_probe.h"

namespace {

// The converter should start within this factor of the floor, in time and in memory.
constexpr double GoalRatio = 1.10;

struct Subject {
    const char* name;
    std::string path;
    std::vector<double> toMapped;
    std::vector<double> toExited;
    std::vector<double> processor;
    std::vector<double> peakKiB;
};

void Record(Subject& subject, const LaunchFigures& figures) {
    subject.toMapped.push_back(figures.millisecondsToMapped);
    subject.toExited.push_back(figures.millisecondsToExited);
    subject.processor.push_back(figures.processorMilliseconds);
    subject.peakKiB.push_back(static_cast<double>(figures.peakResidentKiB));
}

void PrintRow(const Subject& subject) {
    const SampleSummary mapped = Summarize(subject.toMapped);
    std::printf("%-12s %9.1f %9.1f %9.1f %12.0f %11.1f %11.1f\n", subject.name, mapped.median,
                mapped.min, mapped.max, Median(subject.peakKiB), Median(subject.toExited),
                Median(subject.processor));
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc == 4 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR\n", argv[0]);
        return 2;
    }
    Subject program{"program", argv[2], {}, {}, {}, {}};
    Subject floor{"floor", argv[3], {}, {}, {}, {}};
    try {
        X11WindowProbe probe;
        // One untimed launch each, so both start with the same warm file cache.
        (void)probe.Launch({program.path});
        (void)probe.Launch({floor.path});
        for (int run = 0; run < runs; ++run) {
            // Alternate which one goes first, so a drift in the machine's load hits both alike.
            Subject& first = run % 2 == 0 ? program : floor;
            Subject& second = run % 2 == 0 ? floor : program;
            Record(first, probe.Launch({first.path}));
            Record(second, probe.Launch({second.path}));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "start-up benchmark: %s\n", error.what());
        return 1;
    }

    std::printf("%d runs each, alternating; milliseconds from process start, memory in KiB\n",
                runs);
    std::printf("%-12s %9s %9s %9s %12s %11s %11s\n", "", "mapped", "min", "max", "peak RSS",
                "closed", "processor");
    PrintRow(program);
    PrintRow(floor);
    const double timeRatio = Median(program.toMapped) / Median(floor.toMapped);
    const double memoryRatio = Median(program.peakKiB) / Median(floor.peakKiB);
    const double processorRatio = Median(program.processor) / Median(floor.processor);
    std::printf("%-12s %8.2fx %9s %9s %11.2fx %11s %10.2fx\n", "ratio", timeRatio, "", "",
                memoryRatio, "", processorRatio);
    std::printf(
        "mapped: median time until the window is mapped (min, max); peak RSS: median of the\n"
        "peak resident memory over the whole run; closed: median time until it has been closed\n"
        "and exited; processor: median user and system time of the process, start to exit\n");
    // One line per figure with its goal, for the table of every benchmark (scripts/bench.sh).
    const auto verdict = [](double ratio) { return ratio <= GoalRatio ? "met" : "NOT met"; };
    std::printf(
        "figure: Qt start-up: time to the mapped window, program / bare Qt window (median of %d) "
        "| %.2fx (%.1f / %.1f ms) | at most %.2fx | %s\n",
        runs, timeRatio, Median(program.toMapped), Median(floor.toMapped), GoalRatio,
        verdict(timeRatio));
    std::printf(
        "figure: Qt start-up: peak resident memory, program / bare Qt window | %.2fx (%.1f / %.1f "
        "MiB) | at most %.2fx | %s\n",
        memoryRatio, Median(program.peakKiB) / 1024, Median(floor.peakKiB) / 1024, GoalRatio,
        verdict(memoryRatio));
    std::printf(
        "figure: Qt start-up: processor time start to exit, program / bare Qt window | %.2fx "
        "(%.1f / %.1f ms) | none (load-independent view) | -\n",
        processorRatio, Median(program.processor), Median(floor.processor));
    return 0;
}
