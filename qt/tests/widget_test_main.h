// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#pragma once

// A widget test's main: QTEST_MAIN's, ending the way the program's main does (MainExitStatus),
// so that a test run as a Wayland client never hangs in Qt's teardown of its connection after
// its last case has passed.

#include <QApplication>
#include <QTest>

#include "main_exit.h"

#define KOVA_WIDGET_TEST_MAIN(TestObject)                                        \
    int main(int argc, char* argv[]) {                                           \
        QApplication application(argc, argv);                                    \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                       \
        int status = 0;                                                          \
        {                                                                        \
            TestObject test;                                                     \
            QTEST_SET_MAIN_SOURCE_PATH status = QTest::qExec(&test, argc, argv); \
        }                                                                        \
        return MainExitStatus(status);                                           \
    }
