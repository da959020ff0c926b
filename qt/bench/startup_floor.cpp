// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The toolkit's floor for the start-up benchmark: about the least a Qt Widgets program of this
// kind does, one window of the converter's size with one label and one entry.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("start-up floor"));
    window.resize(443, 391);
    auto* label = new QLabel(QStringLiteral("decimal: P"), &window);
    label->move(30, 75);
    auto* entry = new QLineEdit(QStringLiteral("0"), &window);
    entry->setGeometry(80, 72, 73, 21);
    window.show();
    return QApplication::exec();
}
