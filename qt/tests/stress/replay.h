// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// What makes a stress run of either window replayable and its failure readable: a fixed and a
// random seed, both printed, the variable that replays a seed, clicks that replay alike on a
// fast and a slow build, the steps that led to a failure, and texts in printable form.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace stress {

// KOVA_STRESS_SEED=<n> replaces the random seed, to replay a run.
inline constexpr const char* ReplaySeedVariable = "KOVA_STRESS_SEED";

// A line edit selects everything on a click that follows a double click within an interval of
// wall-clock time. Set to zero, the interval ends with the step, so that a seed replays alike on
// a fast and a slow (sanitizer) build.
void NoDoubleClicksAcrossSteps();

// The Qt Test data column "seed" (a quint64) with a row for the fixed seed and one for a random
// seed, or for the one KOVA_STRESS_SEED names.
void AddSeedRows(std::uint64_t fixedSeed);

// Prints the seed a run uses and how to replay it.
void AnnounceSeed(std::uint64_t seed);

// The last steps of a run, each as "step <n>: <what the user did>", for a failure's report.
class RecentSteps {
public:
    explicit RecentSteps(std::size_t kept) : kept_(kept) {}

    void Add(int step, const QString& action);
    [[nodiscard]] const QString& Last() const { return steps_.back(); }
    // `head`, then the recent steps, a line each.
    [[nodiscard]] QString Report(QString head) const;

private:
    std::size_t kept_;
    std::deque<QString> steps_;
};

// Printable form of any text for failure reports: ASCII as is, every other UTF-16 unit as \uXXXX.
[[nodiscard]] QString Shown(QStringView text, qsizetype limit = 24);

}  // namespace stress
