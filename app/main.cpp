#include "app/AppContext.h"
#include "app/StartUp.h"
#include "app/Translation.h"
#include "oracle/Pictures.h"
#include "ui/Look.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QZ Kelvarin"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setDesktopFileName(QStringLiteral("qz-kelvarin"));
    // Every window and message box carries the program icon, also a box shown before any
    // window (the update reminder, "Application is already running").
    QApplication::setWindowIcon(Pictures::windowIcon(app.devicePixelRatio()));
    Look::useWindowFontForApplication();
    // Hindi when the desktop's languages ask for it, English otherwise; before any window
    // or message box, so that every text comes up in that language.
    Translation::apply(QLocale::system());

    AppContext context;
    StartUp(context);
    // A refused second instance has already ended through ShutDown.
    if (hasShutDown())
        return 0;
    return app.exec();
}
