// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "event_timing.h"

#include <QCoreApplication>
#include <cstdio>

// Delivers numbered events one at a time, drains the event queue after each, and keeps an event's
// times only once its result has been checked. The caller's slot must fill shownAt while the event
// is being handled.
void HandleQueuedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool Measure(const EventKind& kind, const PaintCounter& counter,
             std::optional<Clock::time_point>& shownAt, KindTimings& timings) {
    for (int i = 0; i < WarmUpEvents + EventsPerKind; ++i) {
        const int paintsBefore = counter.Count();
        // Cleared so that a time left by the previous event cannot pass for this one's.
        shownAt.reset();
        const Clock::time_point start = Clock::now();
        kind.deliver(i);
        HandleQueuedEvents();
        // Read before the mismatch check, so the cost of checking is not timed.
        const Clock::time_point handled = Clock::now();
        QString mismatch = kind.mismatch(i);
        // Returning on this mismatch is what makes dereferencing shownAt below valid.
        if (mismatch.isEmpty() && !shownAt) {
            mismatch = QStringLiteral("the event ran no conversion");
        }
        if (mismatch.isEmpty() && counter.Count() == paintsBefore) {
            mismatch = QStringLiteral("the result boxes were not repainted");
        }
        if (!mismatch.isEmpty()) {
            std::fprintf(stderr, "%s, event %d: %s\n", kind.name, i, qPrintable(mismatch));
            return false;
        }
        // Events 0 to 99 are checked but not recorded; 100 to 10,099 give the 10,000 samples.
        if (i >= WarmUpEvents) {
            timings.toShown.push_back(MicrosecondsBetween(start, *shownAt));
            timings.toHandled.push_back(MicrosecondsBetween(start, handled));
        }
    }
    return true;
}
