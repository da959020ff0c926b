// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Drives the decoder window with thousands of random, hostile user actions: hex-like and hostile
// text typed and pasted (a huge paste among them), keys with and without modifiers, editing
// shortcuts, selections, input method commits into the entry and into the result boxes, and byte
// order switches by mouse and keyboard.
//
// After every step the window shows what the core gives for the entry and the byte order, if
// either changed in that step; if neither changed, nothing was decoded: on half of the steps the
// boxes get marker texts first, which a decoding without cause would overwrite.
//
// Each run uses a fixed seed and a random one, both printed; KOVA_STRESS_SEED=<n> replaces the
// random seed to replay a run.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "entry_text.h"
#include "kova/decoding.h"
#include "stress/random_input.h"
#include "stress/replay.h"
#include "tform2.h"
#include "widget_test_main.h"

using namespace stress;

namespace {

constexpr int StepsPerSeed = 1000;
constexpr std::uint64_t FixedSeed = 20;
constexpr qsizetype HugePasteLength = 1 << 20;
// Near the end: every later step lays out and paints the entry's 32,767 characters.
constexpr int HugePasteStepsBeforeEnd = 10;
constexpr std::size_t StepsShownOnFailure = 12;
// Mostly what a byte entry holds, with the characters that make it wrong.
constexpr std::string_view EntryCharacters = "0123456789abcdefABCDEF    GgxX$-";

struct Boxes {
    std::array<QString, 4> results;  // Edit2 to Edit5
    QString reason;
    QString otherCaption;

    friend bool operator==(const Boxes&, const Boxes&) = default;
};

Boxes Read(const TForm2& form) {
    return {{form.Edit2->text(), form.Edit3->text(), form.Edit4->text(), form.Edit5->text()},
            form.Label2->text(),
            form.Label7->text()};
}

// What the core gives for the entry and the order the buttons show.
Boxes Expected(const TForm2& form) {
    const bool siemens = form.RadioGroup1Siemens->isChecked();
    const kova::DecodingResult result =
        kova::DecodeOperand(Utf8EntryText(form.Edit1->text()),
                            siemens ? kova::ByteOrder::Siemens : kova::ByteOrder::Device);
    return {{QString::fromStdString(result.signedText), QString::fromStdString(result.unsignedText),
             QString::fromStdString(result.hexText), QString::fromStdString(result.otherOrderText)},
            QString::fromStdString(result.reason),
            (siemens ? form.RadioGroup1Device : form.RadioGroup1Siemens)->text()};
}

class User {
public:
    User(TForm2& form, std::uint64_t seed) : form_(form), dice_(seed) {}

    // Runs one action and says what it did; `hugePaste` makes it a paste of a mebibyte.
    QString Act(bool hugePaste) {
        if (hugePaste) {
            return Paste(dice_.HugeText(HugePasteLength));
        }
        switch (dice_.Below(10)) {
        case 0:
        case 1: {
            const char character = dice_.Pick(EntryCharacters);
            Focus(form_.Edit1);
            QTest::keyClick(form_.Edit1, character);
            return QStringLiteral("type '%1'").arg(QLatin1Char(character));
        }
        case 2: {
            const QString text = dice_.HostileText(3);
            Focus(form_.Edit1);
            QTest::sendKeyEvent(QTest::Click, form_.Edit1, Qt::Key_unknown, text, Qt::NoModifier);
            return QStringLiteral("key with text ") + Shown(text);
        }
        case 3: {
            const Qt::Key key = dice_.Pick(SpecialKeys);
            const Qt::KeyboardModifiers modifiers = dice_.Modifiers();
            QWidget* target = Target();
            QTest::sendKeyEvent(QTest::Click, target, key, KeyText(key, modifiers), modifiers);
            return QStringLiteral("key %1 in %2").arg(key).arg(target->objectName());
        }
        case 4: {
            const Shortcut& shortcut = dice_.Pick(Shortcuts);
            QWidget* target = Target();
            QTest::sendKeyEvent(QTest::Click, target, shortcut.key,
                                KeyText(shortcut.key, shortcut.modifiers), shortcut.modifiers);
            return QStringLiteral("shortcut %1 in %2").arg(shortcut.key).arg(target->objectName());
        }
        case 5:
            return Paste(PasteText());
        case 6: {
            const auto length = static_cast<int>(form_.Edit1->text().size());
            const int start = dice_.Between(0, length);
            form_.Edit1->setSelection(start, dice_.Between(-start, length - start));
            return QStringLiteral("select from %1").arg(start);
        }
        case 7: {
            QRadioButton* item =
                dice_.Chance(0.5) ? form_.RadioGroup1Device : form_.RadioGroup1Siemens;
            QTest::mouseClick(item, Qt::LeftButton);
            return QStringLiteral("click ") + item->text();
        }
        case 8: {
            QRadioButton* item = form_.RadioGroup1Device->isChecked() ? form_.RadioGroup1Device
                                                                      : form_.RadioGroup1Siemens;
            Focus(item);
            const Qt::Key key = dice_.Chance(0.5) ? Qt::Key_Up : Qt::Key_Down;
            QTest::keyClick(item, key);
            return QStringLiteral("arrow key on the checked item");
        }
        default: {
            QWidget* target = Target();
            QInputMethodEvent commit;
            commit.setCommitString(dice_.HostileText(3), dice_.Between(-2, 0), dice_.Between(0, 2));
            QApplication::sendEvent(target, &commit);
            return QStringLiteral("input method commit into ") + target->objectName();
        }
        }
    }

private:
    static void Focus(QWidget* widget) { widget->setFocus(Qt::OtherFocusReason); }

    // Mostly the entry, now and then a result box, which must take nothing.
    QWidget* Target() {
        QLineEdit* const boxes[] = {form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5};
        QWidget* target = dice_.Chance(0.8) ? form_.Edit1 : dice_.Pick(boxes);
        Focus(target);
        return target;
    }

    QString PasteText() {
        if (dice_.Chance(0.5)) {
            return dice_.HostileText(12);
        }
        QString text;
        for (int i = dice_.Between(0, 30); i > 0; --i) {
            text += QLatin1Char(dice_.Pick(EntryCharacters));
        }
        return text;
    }

    QString Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        Focus(form_.Edit1);
        QTest::keyClick(form_.Edit1, Qt::Key_V, Qt::ControlModifier);
        return QStringLiteral("paste ") + Shown(text);
    }

    TForm2& form_;
    Dice dice_;
};

}  // namespace

class TForm2StressTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { NoDoubleClicksAcrossSteps(); }

    void randomUseKeepsTheWindowInStepWithTheCore_data() { AddSeedRows(FixedSeed); }

    void randomUseKeepsTheWindowInStepWithTheCore() {
        QFETCH(quint64, seed);
        AnnounceSeed(seed);
        TForm2 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        User user(form, seed);
        RecentSteps recentSteps(StepsShownOnFailure);
        int decodings = 0;
        for (int step = 0; step < StepsPerSeed; ++step) {
            const QString entryBefore = form.Edit1->text();
            const bool siemensBefore = form.RadioGroup1Siemens->isChecked();
            const bool marked = step % 2 == 1;
            if (marked) {
                for (QLineEdit* box : {form.Edit2, form.Edit3, form.Edit4, form.Edit5}) {
                    box->setText(QStringLiteral("marker"));
                }
            }
            const Boxes before = Read(form);
            recentSteps.Add(step, user.Act(step == StepsPerSeed - HugePasteStepsBeforeEnd));
            QCoreApplication::processEvents();

            const bool changed = form.Edit1->text() != entryBefore ||
                                 form.RadioGroup1Siemens->isChecked() != siemensBefore;
            const Boxes shown = Read(form);
            const Boxes wanted = changed ? Expected(form) : before;
            const QString description = form.Edit1->accessibleDescription();
            if (shown != wanted || description != shown.reason) {
                const QString head =
                    QStringLiteral(
                        "seed %1, step %2: entry %3 in %4 order shows %5 | %6 | %7 | "
                        "%8 | \"%9\", expected %10 | %11 | %12 | %13 | \"%14\"\n")
                        .arg(seed)
                        .arg(step)
                        .arg(Shown(form.Edit1->text()),
                             form.RadioGroup1Siemens->isChecked() ? QStringLiteral("Siemens")
                                                                  : QStringLiteral("device"),
                             shown.results[0], shown.results[1], shown.results[2], shown.results[3],
                             shown.reason)
                        .arg(wanted.results[0], wanted.results[1], wanted.results[2],
                             wanted.results[3], wanted.reason);
                QFAIL(qPrintable(recentSteps.Report(head)));
            }
            decodings += changed ? 1 : 0;
            if (marked && !changed) {  // back to what the window really shows
                const Boxes real = Expected(form);
                form.Edit2->setText(real.results[0]);
                form.Edit3->setText(real.results[1]);
                form.Edit4->setText(real.results[2]);
                form.Edit5->setText(real.results[3]);
            }
        }
        qInfo("%d of %d steps changed the entry or the order", decodings, StepsPerSeed);
        // Proof that the paths were taken at all.
        QVERIFY(decodings > StepsPerSeed / 10);
    }
};

KOVA_WIDGET_TEST_MAIN(TForm2StressTest)
#include "tform2_stress_test.moc"
