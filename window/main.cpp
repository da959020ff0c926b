/*
 * Shows one TForm1 and returns the event loop's exit code; application is declared first because
 * widgets need it alive.
 */
#include <QApplication>

#include "tform1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(TForm1::ApplicationTitle));
    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
