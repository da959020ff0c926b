// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include <QApplication>

#include "about_access.h"
#include "decoder_access.h"
#include "main_exit.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(TForm1::ApplicationTitle));
    // The installed desktop entry's id: Wayland docks match the window to its entry and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(KOVA_APP_ID));
    int status = 0;
    {
        TForm1 form1;
        const DecoderAccess decoderAccess(form1);
        const AboutAccess aboutAccess(form1);
        form1.show();
        status = QApplication::exec();
    }
    return MainExitStatus(status);
}
