// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Drives a real converter window through 10,000 edits of each entry and 10,000 switches of
// Write/Read, and prints per kind of event the time from the event until the result boxes hold
// the new text, and until the event is fully handled and the boxes repainted. Every event is
// checked against what the core gives for the new entry; the run stops with an error at the first
// box that differs.
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "entry_text.h"
#include "event_timing.h"
#include "kova/conversion.h"
#include "sample_summary.h"
#include "tform1.h"

namespace {

constexpr double GoalMicroseconds = 50;

QString Differs(const char* what, const QString& shown, const std::string& expected) {
    const QString wanted = QString::fromStdString(expected);
    return shown == wanted ? QString()
                           : QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                                 .arg(QLatin1String(what), shown, wanted);
}

QString OpcodeMismatch(const TForm1& form, const QString& entry, kova::ParameterMode mode) {
    if (form.Edit1->text() != entry) {
        return QStringLiteral("P entry holds \"%1\", expected \"%2\"")
            .arg(form.Edit1->text(), entry);
    }
    if (form.ItemIndex() != mode) {
        return QStringLiteral("Write/Read is %1, expected %2").arg(form.ItemIndex()).arg(mode);
    }
    const kova::ConversionResult result = kova::ConvertOpcode(EntryText(entry), mode);
    QString differs = Differs("Edit5", form.Edit5->text(), result.deviceText);
    if (differs.isEmpty()) {
        differs = Differs("Edit2", form.Edit2->text(), result.siemensText);
    }
    return differs;
}

QString OperandMismatch(const TForm1& form, const QString& entry) {
    if (form.Edit6->text() != entry) {
        return QStringLiteral("value entry holds \"%1\", expected \"%2\"")
            .arg(form.Edit6->text(), entry);
    }
    const kova::ConversionResult result = kova::ConvertOperand(EntryText(entry));
    QString differs = Differs("Edit8", form.Edit8->text(), result.deviceText);
    if (differs.isEmpty()) {
        differs = Differs("Edit9", form.Edit9->text(), result.siemensText);
    }
    return differs;
}

// Even events type a digit (1 to 9 in turn) at the end of the entry, odd ones take it back
// with Backspace: every event changes the entry's text.
void TypeOrErase(QLineEdit* entry, int i) {
    if (i % 2 == 0) {
        QTest::keyClick(entry, static_cast<Qt::Key>(Qt::Key_1 + (i / 2) % 9));
    } else {
        QTest::keyClick(entry, Qt::Key_Backspace);
    }
}

QString EntryAfter(const QString& start, int i) {
    return i % 2 == 0 ? start + QChar(u'1' + (i / 2) % 9) : start;
}

void PrintRow(const char* name, const KindTimings& timings) {
    const SampleSummary text = Summarize(timings.toShown);
    const SampleSummary repaint = Summarize(timings.toHandled);
    std::printf("%-18s %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f   %s\n", name, text.median, text.mean,
                text.p99, repaint.median, repaint.mean, repaint.p99,
                text.median < GoalMicroseconds ? "met" : "NOT met");
}

// The row's figure with its goal, for the table of every benchmark (scripts/bench.sh).
void PrintFigure(const char* name, const KindTimings& timings) {
    const double shown = Median(timings.toShown);
    std::printf(
        "figure: Qt keystroke: %s to the boxes' new text (median of %zu; handled and repainted "
        "%.1f us) | %.1f us | under %.0f us | %s\n",
        name, timings.toShown.size(), Median(timings.toHandled), shown, GoalMicroseconds,
        shown < GoalMicroseconds ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char* argv[]) {
    // In-process and without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }

    PaintCounter counter;
    for (QLineEdit* box : {form.Edit5, form.Edit2, form.Edit8, form.Edit9}) {
        box->installEventFilter(&counter);
    }

    // Connected after the window's own handlers, so they run right after them.
    std::optional<Clock::time_point> shownAt;
    const auto markShown = [&shownAt] { shownAt = Clock::now(); };
    QObject::connect(form.Edit1, &QLineEdit::textChanged, &form, markShown);
    QObject::connect(form.Edit6, &QLineEdit::textChanged, &form, markShown);
    QObject::connect(form.RadioGroup1Items, &QButtonGroup::idToggled, &form,
                     [&markShown](int /*id*/, bool checked) {
                         if (checked) {
                             markShown();
                         }
                     });

    const QString startP = form.Edit1->text();
    const auto switchMismatch = [&form](int i) {
        return OpcodeMismatch(form, form.Edit1->text(),
                              i % 2 == 0 ? kova::ReadMode : kova::WriteMode);
    };
    const QString startValue = form.Edit6->text();
    const EventKind kinds[] = {
        {"P entry key", [&](int i) { TypeOrErase(form.Edit1, i); },
         [&](int i) { return OpcodeMismatch(form, EntryAfter(startP, i), form.ItemIndex()); }},
        {"value entry key", [&](int i) { TypeOrErase(form.Edit6, i); },
         [&](int i) { return OperandMismatch(form, EntryAfter(startValue, i)); }},
        // A mouse press repaints the pressed button at once (Qt's own doing), before the
        // release switches the choice and runs the conversion.
        {"Write/Read mouse",
         [&](int i) {
             QTest::mouseClick(i % 2 == 0 ? form.RadioGroup1Read : form.RadioGroup1Write,
                               Qt::LeftButton);
         },
         switchMismatch},
        // The switch alone, as the keyboard's Space on a focused button makes it.
        {"Write/Read click()",
         [&](int i) { (i % 2 == 0 ? form.RadioGroup1Read : form.RadioGroup1Write)->click(); },
         switchMismatch},
    };
    QWidget* const focusBefore[] = {form.Edit1, form.Edit6, form.Edit1, form.Edit1};

    std::printf("%d events of each kind after %d untimed ones, platform %s; microseconds\n",
                EventsPerKind, WarmUpEvents, qPrintable(QApplication::platformName()));
    std::printf("%-18s %8s %8s %8s   %8s %8s %8s   %s\n", "event", "shown", "mean", "p99",
                "handled", "mean", "p99", "shown < 50 us");
    bool allShown = true;
    std::vector<std::pair<const char*, KindTimings>> measured;
    for (std::size_t k = 0; k < std::size(kinds) && allShown; ++k) {
        focusBefore[k]->setFocus();
        QCoreApplication::processEvents();
        KindTimings timings;
        allShown = Measure(kinds[k], counter, shownAt, timings);
        if (allShown) {
            PrintRow(kinds[k].name, timings);
            measured.emplace_back(kinds[k].name, std::move(timings));
        }
    }
    std::printf(
        "shown: from sending the event until the result boxes hold the new text (median, mean,\n"
        "99th percentile); handled: until the event and all it queued are handled and the boxes\n"
        "are repainted. The goal is judged on the median: the machine is shared, and the mean\n"
        "and tail carry other people's work.\n");
    for (const auto& [name, timings] : measured) {
        PrintFigure(name, timings);
    }
    return allShown ? 0 : 1;
}
