// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The decoder window's figures, in-process:
//  - open: from Ctrl+Shift+D in the converter window until the decoder window has painted, the
//    first time (the window is built) and again after it was closed (it is shown again),
//    against the toolkit's floor: the same stored layout built by Qt alone (setupUi), shown by
//    a shortcut of the same window;
//  - keystroke: 10,000 edits of the bytes entry and 10,000 switches of the byte order, from the
//    event until the boxes hold the new text, and until the event is handled and the boxes are
//    repainted. Every event is checked against what the core gives; the run stops with an
//    error at the first box that differs.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "decoder_access.h"
#include "entry_text.h"
#include "event_timing.h"
#include "kova/decoding.h"
#include "sample_summary.h"
#include "tform1.h"
#include "tform2.h"

namespace {

constexpr int OpenRuns = 101;
constexpr double KeystrokeGoalMicroseconds = 50;
// The converter window's start-up goal, against the toolkit's floor.
constexpr double OpenGoalRatio = 1.10;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when a window of the watched kind paints for the first time after Arm().
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<bool(const QWidget&)> watched)
        : watched_(std::move(watched)) {}

    void Arm() { paintedAt_.reset(); }
    [[nodiscard]] const std::optional<Clock::time_point>& PaintedAt() const { return paintedAt_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && !paintedAt_) {
            if (const auto* widget = qobject_cast<const QWidget*>(object);
                widget != nullptr && watched_(*widget->window())) {
                paintedAt_ = Clock::now();
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    std::function<bool(const QWidget&)> watched_;
    std::optional<Clock::time_point> paintedAt_;
};

// The toolkit's floor: the decoder's stored layout as Qt alone builds it, no look, no handlers.
class FloorWindow : public QWidget, public Ui::TForm2 {
public:
    FloorWindow() { setupUi(this); }
};

// Sends the shortcut to the converter window and waits for the watched window's first paint;
// returns milliseconds, or nothing when it never painted.
std::optional<double> TimeShortcut(TForm1& converter, QKeyCombination shortcut, FirstPaint& paint) {
    paint.Arm();
    const Clock::time_point start = Clock::now();
    QTest::keyClick(converter.Edit1, shortcut.key(), shortcut.keyboardModifiers());
    const Clock::time_point deadline = start + std::chrono::seconds(10);
    while (!paint.PaintedAt() && Clock::now() < deadline) {
        HandleQueuedEvents();
    }
    if (!paint.PaintedAt()) {
        return std::nullopt;
    }
    return MillisecondsBetween(start, *paint.PaintedAt());
}

struct OpenFigures {
    std::vector<double> firstOpen;
    std::vector<double> reopen;
    std::vector<double> floor;
};

bool MeasureOpening(TForm1& converter, OpenFigures& figures) {
    FirstPaint decoderPaint(
        [](const QWidget& window) { return qobject_cast<const TForm2*>(&window) != nullptr; });
    FirstPaint floorPaint(
        [](const QWidget& window) { return dynamic_cast<const FloorWindow*>(&window) != nullptr; });
    QApplication::instance()->installEventFilter(&decoderPaint);
    QApplication::instance()->installEventFilter(&floorPaint);

    // The floor opens by a shortcut of the converter window too, built anew each time.
    constexpr QKeyCombination FloorShortcut{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F};
    std::unique_ptr<FloorWindow> floor;
    QAction floorItem(&converter);
    floorItem.setShortcut(QKeySequence(FloorShortcut));
    converter.addAction(&floorItem);
    // Shown, raised and activated as the decoder is, so that both get the focus and paint it.
    QObject::connect(&floorItem, &QAction::triggered, [&floor] {
        floor = std::make_unique<FloorWindow>();
        floor->show();
        floor->raise();
        floor->activateWindow();
    });

    for (int run = 0; run < OpenRuns + 1; ++run) {
        // A new access each run, so that the first open builds the decoder window.
        auto access = std::make_unique<DecoderAccess>(converter);
        converter.activateWindow();
        if (!QTest::qWaitForWindowActive(&converter)) {
            return false;
        }
        const std::optional<double> first =
            TimeShortcut(converter, DecoderAccess::Shortcut, decoderPaint);
        access->Decoder()->close();
        converter.activateWindow();
        HandleQueuedEvents();
        const std::optional<double> again =
            TimeShortcut(converter, DecoderAccess::Shortcut, decoderPaint);
        access.reset();
        converter.activateWindow();
        HandleQueuedEvents();
        const std::optional<double> bare = TimeShortcut(converter, FloorShortcut, floorPaint);
        floor.reset();
        if (!first || !again || !bare) {
            std::fprintf(stderr, "run %d: a window was never painted\n", run);
            return false;
        }
        if (run > 0) {  // the first run loads what any window needs once
            figures.firstOpen.push_back(*first);
            figures.reopen.push_back(*again);
            figures.floor.push_back(*bare);
        }
    }
    return true;
}

// --- keystrokes ---------------------------------------------------------------------------------

QString Mismatch(const TForm2& decoder, const QString& entry, kova::ByteOrder order) {
    if (decoder.Edit1->text() != entry) {
        return QStringLiteral("entry holds \"%1\", expected \"%2\"")
            .arg(decoder.Edit1->text(), entry);
    }
    if (decoder.Order() != order) {
        return QStringLiteral("the byte order did not switch");
    }
    const kova::DecodingResult result = kova::DecodeOperand(Utf8EntryText(entry), order);
    const std::pair<const QLineEdit*, const std::string*> boxes[] = {
        {decoder.Edit2, &result.signedText},
        {decoder.Edit3, &result.unsignedText},
        {decoder.Edit4, &result.hexText},
        {decoder.Edit5, &result.otherOrderText}};
    for (const auto& [box, text] : boxes) {
        if (box->text() != QString::fromStdString(*text)) {
            return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                .arg(box->objectName(), box->text(), QString::fromStdString(*text));
        }
    }
    if (decoder.Label2->text() != QString::fromStdString(result.reason)) {
        return QStringLiteral("the reason line shows \"%1\"").arg(decoder.Label2->text());
    }
    return {};
}

void PrintKeystrokeFigure(const char* name, const KindTimings& timings) {
    const double shown = Median(timings.toShown);
    std::printf(
        "figure: Qt decoder keystroke: %s to the boxes' new text (median of %zu; handled and "
        "repainted %.1f us) | %.1f us | under %.0f us | %s\n",
        name, timings.toShown.size(), Median(timings.toHandled), shown, KeystrokeGoalMicroseconds,
        shown < KeystrokeGoalMicroseconds ? "met" : "NOT met");
}

bool MeasureKeystrokes(TForm2& decoder) {
    PaintCounter counter;
    for (QLineEdit* box : {decoder.Edit2, decoder.Edit3, decoder.Edit4, decoder.Edit5}) {
        box->installEventFilter(&counter);
    }
    decoder.Label2->installEventFilter(&counter);
    std::optional<Clock::time_point> shownAt;
    const auto markShown = [&shownAt] { shownAt = Clock::now(); };
    // Connected after the window's own handler, so it runs right after it.
    QObject::connect(decoder.Edit1, &QLineEdit::textChanged, &decoder, markShown);
    QObject::connect(decoder.RadioGroup1Items, &QButtonGroup::idToggled, &decoder,
                     [&markShown](int /*id*/, bool checked) {
                         if (checked) {
                             markShown();
                         }
                     });

    // Seven digits typed: even events complete the entry with an eighth digit (a value), odd
    // ones take it back (a reason).
    const QString start = QStringLiteral("A0 86 01 0");
    decoder.Edit1->setFocus();
    const auto entryAfter = [&start](int i) {
        return i % 2 == 0 ? start + QString::number((i / 2) % 16, 16).toUpper() : start;
    };
    struct Kind {
        QString entry;  // the entry's text before the first event
        EventKind events;
    };
    const Kind kinds[] = {
        {start,
         {"entry key",
          [&decoder](int i) {
              if (i % 2 == 0) {
                  QTest::keyClicks(decoder.Edit1, QString::number((i / 2) % 16, 16).toUpper());
              } else {
                  QTest::keyClick(decoder.Edit1, Qt::Key_Backspace);
              }
          },
          [&](int i) { return Mismatch(decoder, entryAfter(i), decoder.Order()); }}},
        // With eight digits typed, each switch changes every box.
        {start + QLatin1Char('0'),
         {"byte order click",
          [&decoder](int i) {
              QTest::mouseClick(i % 2 == 0 ? decoder.RadioGroup1Siemens : decoder.RadioGroup1Device,
                                Qt::LeftButton);
          },
          [&](int i) {
              return Mismatch(decoder, decoder.Edit1->text(),
                              i % 2 == 0 ? kova::ByteOrder::Siemens : kova::ByteOrder::Device);
          }}},
    };
    for (const Kind& kind : kinds) {
        decoder.Edit1->setText(kind.entry);
        HandleQueuedEvents();
        KindTimings timings;
        if (!Measure(kind.events, counter, shownAt, timings)) {
            return false;
        }
        const SampleSummary text = Summarize(timings.toShown);
        const SampleSummary repaint = Summarize(timings.toHandled);
        std::printf("%-18s %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f\n", kind.events.name, text.median,
                    text.mean, text.p99, repaint.median, repaint.mean, repaint.p99);
        PrintKeystrokeFigure(kind.events.name, timings);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TForm1 converter;
    converter.show();
    if (!QTest::qWaitForWindowExposed(&converter)) {
        std::fprintf(stderr, "the converter window was never shown\n");
        return 1;
    }
    std::printf("platform %s\n", qPrintable(QApplication::platformName()));

    OpenFigures open;
    if (!MeasureOpening(converter, open)) {
        return 1;
    }
    const SampleSummary first = Summarize(open.firstOpen);
    const SampleSummary again = Summarize(open.reopen);
    const SampleSummary bare = Summarize(open.floor);
    std::printf("%d opens each, milliseconds from the shortcut to the first paint\n", OpenRuns);
    std::printf("%-22s %8s %8s %8s\n", "", "median", "min", "p99");
    std::printf("%-22s %8.2f %8.2f %8.2f\n", "decoder, built", first.median, first.min, first.p99);
    std::printf("%-22s %8.2f %8.2f %8.2f\n", "decoder, shown again", again.median, again.min,
                again.p99);
    std::printf("%-22s %8.2f %8.2f %8.2f\n", "floor (layout only)", bare.median, bare.min,
                bare.p99);
    const double ratio = first.median / bare.median;
    std::printf(
        "figure: Qt decoder open: shortcut to the painted window, built, against the same "
        "layout built by Qt alone (median of %d) | %.2fx (%.2f / %.2f ms) | at most %.2fx | %s\n",
        OpenRuns, ratio, first.median, bare.median, OpenGoalRatio,
        ratio <= OpenGoalRatio ? "met" : "NOT met");
    std::printf(
        "figure: Qt decoder open again: shortcut to the painted window, closed before (median of "
        "%d) | %.2f ms | none (shown again, nothing built) | -\n",
        OpenRuns, again.median);

    DecoderAccess access(converter);
    access.OpenDecoder();
    TForm2& decoder = *access.Decoder();
    if (!QTest::qWaitForWindowActive(&decoder)) {
        std::fprintf(stderr, "the decoder window did not become active\n");
        return 1;
    }
    std::printf("%d events of each kind after %d untimed ones; microseconds\n", EventsPerKind,
                WarmUpEvents);
    std::printf("%-18s %8s %8s %8s   %8s %8s %8s\n", "event", "shown", "mean", "p99", "handled",
                "mean", "p99");
    return MeasureKeystrokes(decoder) ? 0 : 1;
}
