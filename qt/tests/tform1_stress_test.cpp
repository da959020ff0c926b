// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Drives the window with thousands of random, hostile user actions: keys with and without text
// and modifiers, editing shortcuts, pastes of up to a mebibyte with NUL characters, text outside
// Latin-1 (astral characters, right-to-left scripts, combining marks, lone surrogates), input
// method compositions, selections, mouse clicks and Write/Read switches by mouse and keyboard.
//
// Each step is a single user action. After every step the entries hold at most 11 UTF-16 units, and
// each column of boxes shows what the core gives for the current entries if its handler ran in that
// step, and its old text if not. Which handler ran is told from the controls' signals alone: an
// entry's handler for each real change of its text, the opcode handler for each move of the
// Write/Read choice. On half of the steps the boxes and the warning get marker values first, so a
// handler that runs without cause shows even when it would write the same texts.
//
// Each run uses a fixed seed and a random one, both printed; KOVA_STRESS_SEED=<n> replaces the
// random seed to replay a run.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "stress/handler_tracker.h"
#include "stress/random_user.h"
#include "stress/replay.h"
#include "stress/step_check.h"
#include "stress/window_state.h"
#include "tform1.h"
#include "widget_test_main.h"

using namespace stress;

namespace {

// Chosen because, with the actions of stress/random_user.cpp, it types over a selection with the
// same text, commits input method text into a result box and moves a cursor past the end of an
// entry, all of which the window has to withstand.
constexpr std::uint64_t FixedSeed = 27;
constexpr std::size_t StepsShownOnFailure = 16;

}  // namespace

class TForm1StressTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { NoDoubleClicksAcrossSteps(); }

    void randomEditsKeepTheBoxesInStepWithTheCore_data() { AddSeedRows(FixedSeed); }

    void randomEditsKeepTheBoxesInStepWithTheCore() {
        QFETCH(quint64, seed);
        AnnounceSeed(seed);

        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        HandlerTracker tracker(form);
        User user(form, seed);
        RecentSteps recentSteps(StepsShownOnFailure);
        bool opcodeEverRan = false;
        bool operandEverRan = false;
        bool anyEverRan = false;
        int unchangedTextSignals = 0;

        for (int step = 0; step < StepsPerSeed; ++step) {
            const Entries before = ReadEntries(form);
            const Outputs shownBefore = ReadOutputs(form);
            // On half of the steps the markers reveal a handler that runs without cause.
            const bool marked = step % 2 == 1;
            const Outputs unrun =
                marked ? Outputs{OpcodeMarkers, OperandMarkers, !shownBefore.warning} : shownBefore;
            if (marked) {
                WriteOutputs(form, unrun);
            }
            tracker.TakeStep();  // marker writes touch no entry, but start from a clean slate

            recentSteps.Add(step, user.Act(step));
            // Lets the window paint the hostile text, as it would for a user.
            QCoreApplication::processEvents();

            const HandlerRuns runs = tracker.TakeStep();
            const Entries after = ReadEntries(form);
            const Outputs shown = ReadOutputs(form);
            if (qEnvironmentVariableIsSet("STRESS_TRACE")) {
                qInfo("TRACE %s | %s", qPrintable(recentSteps.Last()), qPrintable(Shown(after)));
            }
            if (const std::optional<QString> fault = FindFault(before, unrun, after, shown, runs)) {
                QFAIL(qPrintable(recentSteps.Report(
                    QStringLiteral("seed %1, step %2: %3\nbefore: %4\nafter:  %5\n")
                        .arg(seed)
                        .arg(step)
                        .arg(*fault, Shown(before), Shown(after)))));
            }
            unchangedTextSignals += runs.unchangedTextSignals;

            if (marked) {
                // Back to the real texts for the columns whose handler did not run.
                Outputs restored = shown;
                if (!runs.opcode) {
                    restored.opcode = shownBefore.opcode;
                }
                if (!runs.operand) {
                    restored.operand = shownBefore.operand;
                }
                if (runs.last == Column::None) {
                    restored.warning = shownBefore.warning;
                }
                WriteOutputs(form, restored);
            }
            opcodeEverRan = opcodeEverRan || runs.opcode;
            operandEverRan = operandEverRan || runs.operand;
            anyEverRan = anyEverRan || runs.last != Column::None;
            // Before its first change a column keeps the texts it started with.
            if (!opcodeEverRan) {
                QCOMPARE(form.Edit5->text(), StartOpcodeBoxes.device);
                QCOMPARE(form.Edit2->text(), StartOpcodeBoxes.siemens);
            }
            if (!operandEverRan) {
                QCOMPARE(form.Edit8->text(), StartOperandBoxes.device);
                QCOMPARE(form.Edit9->text(), StartOperandBoxes.siemens);
            }
            if (!anyEverRan) {
                QVERIFY(form.Label1->isHidden());
            }
        }

        qInfo(
            "%d huge pastes, %d choice moves by mouse, %d by keyboard, %d textChanged signals "
            "with the text unchanged",
            user.HugePastes(), user.MouseChoiceMoves(), user.KeyboardChoiceMoves(),
            unchangedTextSignals);
        // Proof that the risky paths were taken at all, not only skipped.
        QCOMPARE(user.HugePastes(), HugePastesPerSeed);
        QVERIFY(user.MouseChoiceMoves() > 0);
        QVERIFY(user.KeyboardChoiceMoves() > 0);
    }
};

KOVA_WIDGET_TEST_MAIN(TForm1StressTest)
#include "tform1_stress_test.moc"
