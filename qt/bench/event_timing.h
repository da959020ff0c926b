// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// Times events delivered to a window in-process, from the event until the boxes hold the new
// text and until the event and all it queued are handled and the boxes repainted, and checks
// every event's result. The converter's and the decoder's keystroke benchmarks share it.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

inline constexpr int EventsPerKind = 10'000;
// Events before the timed ones, so lazy set-up (glyph caches, first layouts) is not timed.
inline constexpr int WarmUpEvents = 100;

using Clock = std::chrono::steady_clock;

[[nodiscard]] inline double MicrosecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Counts the paint events of the widgets it filters, so a repaint is seen, not assumed.
class PaintCounter : public QObject {
public:
    using QObject::QObject;
    [[nodiscard]] int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

struct EventKind {
    const char* name;
    // Sends event number i.
    std::function<void(int)> deliver;
    // Empty when the window shows what event number i should give, else what differs.
    std::function<QString(int)> mismatch;
};

struct KindTimings {
    std::vector<double> toShown;
    std::vector<double> toHandled;
};

// Lets the window handle what the event left queued, above all its repaint.
inline void HandleQueuedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs one kind of event; returns false after printing the first event the window got wrong.
// shownAt is set by a slot that runs right after the window's own handler.
inline bool Measure(const EventKind& kind, const PaintCounter& counter,
                    std::optional<Clock::time_point>& shownAt, KindTimings& timings) {
    for (int i = 0; i < WarmUpEvents + EventsPerKind; ++i) {
        const int paintsBefore = counter.Count();
        shownAt.reset();
        const Clock::time_point start = Clock::now();
        kind.deliver(i);
        HandleQueuedEvents();
        const Clock::time_point handled = Clock::now();
        QString mismatch = kind.mismatch(i);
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
        if (i >= WarmUpEvents) {
            timings.toShown.push_back(MicrosecondsBetween(start, *shownAt));
            timings.toHandled.push_back(MicrosecondsBetween(start, handled));
        }
    }
    return true;
}
