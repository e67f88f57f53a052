#include "app/AppContext.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Translation.h"
#include "pictures/Pictures.h"
#include "shell/DisplayCheck.h"
#include "shell/ProgramInfo.h"
#include "ui/Accessibility.h"
#include "ui/FormFactor.h"
#include "ui/Look.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // --help, --version and a command line that cannot be read are answered here, before
    // anything needs a display.
    if (const std::optional<int> status = CommandLine::answer(argc, argv))
        return *status;

    // Without a display Qt would abort with a core dump: say what is missing instead.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString missing = DisplayCheck::missingDisplay(arguments, QProcessEnvironment::systemEnvironment());
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", missing.toLocal8Bit().constData());
        return 1;
    }
    // A display that is named but cannot be reached (a stale DISPLAY) ends the same way.
    auto startGuard = std::make_unique<DisplayCheck::StartGuard>();
    QApplication app(argc, argv);
    startGuard.reset();
    QApplication::setApplicationName(ProgramInfo::name());
    QApplication::setApplicationVersion(ProgramInfo::version());
    QApplication::setDesktopFileName(ProgramInfo::desktopId());
    // Every window and message box carries the program icon, also a box shown before any
    // window (the update reminder, "Application is already running").
    QApplication::setWindowIcon(Pictures::windowIcon(app.devicePixelRatio()));
    // A phone's small screen takes the compact forms, whose texts are larger: chosen before
    // the first font is made.
    FormFactor::chooseFor(QGuiApplication::primaryScreen());
    Look::addBundledFonts();
    Look::useWindowFontForApplication();
    Accessibility::installAccessibleFactories();
    // Hindi when the desktop's languages ask for it, English otherwise; before any window
    // or message box, so that every text comes up in that language.
    Translation::apply(QLocale::system());

    int status = 0;
    {
        AppContext context;
        Application application(context);
        application.start();
        // A start that ended before the event loop (a refused second instance answered at
        // once) has nothing left to run.
        if (!application.hasEnded())
            status = app.exec();
    }
    // The windows and the program's own state are gone, the settings saved and the instance
    // lock released: what is left is Qt's.
    DisplayCheck::endAfterRun(status);
    return status;
}
