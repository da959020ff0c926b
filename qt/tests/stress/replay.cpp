// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "replay.h"

#include <QByteArray>
#include <QChar>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <optional>

namespace stress {

namespace {

// The seed KOVA_STRESS_SEED names, if it names one.
std::optional<std::uint64_t> ReplayedSeed() {
    const QByteArray replay = qgetenv(ReplaySeedVariable);
    // An unset variable and one set to nothing both come back empty, so both mean a random seed,
    // without a warning.
    if (replay.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    // Base 0 reads the number as C writes it: 0x10 gives 16 and 010 gives 8. Text that is no
    // number, or one too big for 64 bits, clears ok.
    const qulonglong seed = replay.toULongLong(&ok, 0);
    if (!ok) {
        qWarning("%s=%s is no number; using a random seed", ReplaySeedVariable, replay.constData());
        return std::nullopt;
    }
    return seed;
}

}  // namespace

void NoDoubleClicksAcrossSteps() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(0); }

void AddSeedRows(std::uint64_t fixedSeed) {
    QTest::addColumn<quint64>("seed");
    QTest::newRow("fixed seed") << quint64{fixedSeed};
    // This asks whether there is a seed, not whether it is nonzero, so a replayed seed of 0 still
    // gets its row.
    if (const std::optional<std::uint64_t> replayed = ReplayedSeed()) {
        QTest::newRow("replayed seed") << quint64{*replayed};
    } else {
        QTest::newRow("random seed") << quint64{QRandomGenerator::system()->generate64()};
    }
}

void AnnounceSeed(std::uint64_t seed) {
    qInfo("seed %llu (replay with %s=%llu)", static_cast<unsigned long long>(seed),
          ReplaySeedVariable, static_cast<unsigned long long>(seed));
}

void RecentSteps::Add(int step, const QString& action) {
    steps_.push_back(QStringLiteral("step %1: ").arg(step) + action);
    // Trimming after the push keeps at most kept_ lines: with kept_ at 3, the fourth step drops
    // the first. Last() needs kept_ of at least 1 and an earlier Add.
    if (steps_.size() > kept_) {
        steps_.pop_front();
    }
}

QString RecentSteps::Report(QString head) const {
    for (const QString& line : steps_) {
        head += line + u'\n';
    }
    return head;
}

QString Shown(QStringView text, qsizetype limit) {
    QString shown = QStringLiteral("\"");
    for (const QChar unit : text.left(limit)) {
        const char16_t code = unit.unicode();
        if (code >= 0x20 && code < 0x7F && code != u'\\' && code != u'"') {
            shown += unit;
        } else {
            shown += QString::asprintf("\\u%04X", static_cast<unsigned>(code));
        }
    }
    shown += u'"';
    if (text.size() > limit) {
        shown += QStringLiteral("...(%1 units)").arg(text.size());
    }
    return shown;
}

}  // namespace stress
