// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "form_checks.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>
#include <vector>

#include "window_system.h"

void ExpectStoredWindow(const QWidget& window, const QString& title, QSize size, QPoint place) {
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.size(), size);
    // A Wayland compositor places windows itself and tells no client where.
    if (!OnWayland()) {
        QCOMPARE(window.pos(), place);
    }
    QVERIFY(window.minimumSize() != window.maximumSize());  // sizeable
}

void ExpectLabelsAtTheirPlaces(const QWidget& window, std::span<const StoredLabel> labels) {
    for (const StoredLabel& stored : labels) {
        const QLabel* label = Control<QLabel>(window, stored.name);
        QCOMPARE(label->text(), QString::fromLatin1(stored.caption));
        QCOMPARE(label->pos(), stored.geometry.topLeft());
        QVERIFY2(label->accessibleName().isEmpty(), stored.name);
    }
}

void ExpectLabelsNearTheirStoredWidths(const QWidget& window, std::span<const StoredLabel> labels) {
    for (const StoredLabel& stored : labels) {
        const QLabel* label = Control<QLabel>(window, stored.name);
        const double ratio = double(label->width()) / stored.geometry.width();
        QVERIFY2(ratio > 0.9 && ratio < 1.1, qPrintable(QStringLiteral("%1 is %2 wide, stored %3")
                                                            .arg(QLatin1String(stored.name))
                                                            .arg(label->width())
                                                            .arg(stored.geometry.width())));
        QVERIFY2(label->height() >= 12 && label->height() <= 15, stored.name);
    }
}

void ExpectBoxPlaceAndSettings(const QWidget& window, const QLineEdit& box, const QRect& geometry,
                               bool readOnly) {
    QCOMPARE(box.geometry(), geometry);
    QCOMPARE(box.isReadOnly(), readOnly);
    QVERIFY(box.focusPolicy() & Qt::TabFocus);
    if (readOnly) {
        QCOMPARE(box.palette().color(QPalette::Base), QColor(0x00, 0xFF, 0xFF));
    } else {
        QCOMPARE(box.palette().color(QPalette::Base), window.palette().color(QPalette::Base));
    }
}

void ExpectWindowFont(const QFont& font) {
    QCOMPARE(font.pixelSize(), 11);
    const QString family = QFontInfo(font).family();
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        QCOMPARE(family, QStringLiteral("MS Sans Serif"));
    } else {
        QCOMPARE(family, QStringLiteral("Liberation Sans"));
    }
}

void ExpectFontKeptWhenGivenAnother(QWidget& window,
                                    std::initializer_list<const QWidget*> controls) {
    const QFont before = window.font();
    QFont pointSized(QStringLiteral("MS Sans Serif"));
    pointSized.setPointSize(14);
    window.setFont(pointSized);
    std::vector<const QWidget*> checked{&window};
    checked.insert(checked.end(), controls);
    for (const QWidget* widget : checked) {
        QCOMPARE(widget->font().pixelSize(), 11);
        QCOMPARE(widget->font().family(), before.family());
        QCOMPARE(widget->font().hintingPreference(), QFont::PreferFullHinting);
    }
}

void ExpectChoiceInOneColumn(const QGroupBox& group, const QRadioButton& upper,
                             const QRadioButton& lower) {
    QCOMPARE(upper.x(), lower.x());
    QVERIFY(upper.geometry().bottom() <= lower.y());
    QVERIFY(group.contentsRect().contains(lower.geometry()));
}

void ExpectItemTextBesideIndicator(const QRadioButton& item) {
    QStyleOptionButton option;
    option.initFrom(&item);
    option.text = item.text();
    const QStyle* style = item.style();
    const QRect indicator = style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &item);
    const QRect text = style->subElementRect(QStyle::SE_RadioButtonContents, &option, &item);
    const int spacing = style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, &item);
    QCOMPARE(text.left(), indicator.right() + 1 + spacing);
}

QWidget* FocusAfterTabFrom(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, Qt::Key_Tab);
    return control->window()->focusWidget();
}

QStringList FocusAlongTab(const QWidget& window, int presses) {
    QStringList visited{window.focusWidget()->objectName()};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        visited << window.focusWidget()->objectName();
    }
    return visited;
}
