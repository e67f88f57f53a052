// kelvarin-window-shots: renders every window of the program, in the states a user meets
// them, into PNG files, so that two trees can be compared picture for picture:
//
//   QT_QPA_PLATFORM=offscreen kelvarin-window-shots en OUT_DIR      (or hi)
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 kelvarin-window-shots hi OUT_DIR
//   kelvarin-window-shots --compare BEFORE_DIR AFTER_DIR
//
// tools/compare-window-shots.sh runs it for English and Hindi at 1x and 2x on two build
// folders and compares the results. Links are recorded, never opened.
#include "app/AppContext.h"
#include "app/Translation.h"
#include "oracle/Oracle.h"
#include "pictures/Pictures.h"
#include "ui/AboutDialog.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/QuestionDialog.h"
#include "ui/ReferFriendWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <cstdio>

namespace {

// Lets the event loop run until painting and layout have settled.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool save(QWidget* widget, const QString& folder, const QString& name)
{
    settle();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().toImage().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int compare(const QString& before, const QString& after)
{
    const QStringList names = QDir(before).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    const QStringList afterNames = QDir(after).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    int differing = 0;
    for (const QString& name : names) {
        const QImage a(QDir(before).filePath(name));
        const QImage b(QDir(after).filePath(name));
        if (b.isNull()) {
            std::printf("missing after:  %s\n", qPrintable(name));
            ++differing;
            continue;
        }
        const QImage a32 = a.convertToFormat(QImage::Format_ARGB32);
        const QImage b32 = b.convertToFormat(QImage::Format_ARGB32);
        if (a32.size() != b32.size()) {
            std::printf("size differs:   %s (%dx%d, %dx%d)\n", qPrintable(name), a32.width(), a32.height(),
                        b32.width(), b32.height());
            ++differing;
            continue;
        }
        int pixels = 0;
        for (int y = 0; y < a32.height(); ++y)
            for (int x = 0; x < a32.width(); ++x)
                pixels += a32.pixel(x, y) != b32.pixel(x, y);
        if (pixels > 0) {
            std::printf("pixels differ:  %s (%d pixels)\n", qPrintable(name), pixels);
            ++differing;
        }
    }
    for (const QString& name : afterNames) {
        if (!names.contains(name)) {
            std::printf("missing before: %s\n", qPrintable(name));
            ++differing;
        }
    }
    std::printf("%lld pictures compared, %d differ\n", static_cast<long long>(names.size()), differing);
    return differing == 0 && !names.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--compare") {
        QCoreApplication core(argc, argv);
        return compare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s en|hi OUT_DIR\n       %s --compare BEFORE_DIR AFTER_DIR\n", argv[0],
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(Pictures::windowIcon(app.devicePixelRatio()));
    // The windows as they settle: with the tiles of this scale, which a start above 1x
    // decodes after its first frame.
    Pictures::tileSheet(app.devicePixelRatio());
    Look::useWindowFontForApplication();
    const QString language = QString::fromLocal8Bit(argv[1]);
    Translation::apply(language == u"hi" ? QLocale(QLocale::Hindi, QLocale::India)
                                         : QLocale(QLocale::English, QLocale::UnitedStates));
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    const QString prefix = language + QStringLiteral("-");
    bool ok = true;

    AppContext context;
    context.links = LinkLauncher([](const QUrl&) { return true; });

    // The main window with the grid in front (on its own, no question is asked).
    auto* main = new MainWindow(context);
    main->show();
    ok &= save(main, out, prefix + QStringLiteral("main-grid"));
    ok &= save(main->centralWidget(), out, prefix + QStringLiteral("main-grid-client"));
    for (const char* name : {"mnuFile", "mnuHelp"}) {
        auto* menu = main->menuBar()->findChild<QMenu*>(QLatin1String(name));
        menu->popup(main->mapToGlobal(QPoint(0, 0)));
        ok &= save(menu, out, prefix + QStringLiteral("menu-") + QLatin1String(name));
        menu->hide();
    }

    // The question dialog, empty and with a question typed.
    {
        QuestionDialog question(main);
        question.show();
        ok &= save(&question, out, prefix + QStringLiteral("question"));
    }

    // Results: the first, the marked, the centre and the last cell, with either promotion.
    const QString asked = language == u"hi" ? QStringLiteral("क्या मैं परीक्षा में सफल होऊँगा?")
                                            : QStringLiteral("Will I pass my exam?");
    main->bringCoBrandToFront();
    for (int cell : {0, 1, 2, 3, 4, 5, 6, 7, 8, 67, 112, 224}) {
        main->showResult(asked, *Oracle::consult(cell));
        ok &= save(main, out, prefix + QStringLiteral("result-%1").arg(cell, 3, 10, QLatin1Char('0')));
    }
    main->bringFullBrandToFront();
    main->showResult(asked, *Oracle::consult(224));
    ok &= save(main, out, prefix + QStringLiteral("result-224-fullbrand"));
    // A question longer than its two lines.
    main->showResult(asked.repeated(12), *Oracle::consult(40));
    ok &= save(main, out, prefix + QStringLiteral("result-long-question"));

    // About.
    {
        AboutDialog about(context, main);
        about.show();
        ok &= save(&about, out, prefix + QStringLiteral("about"));
    }

    // A message box.
    MessageBox::critical(main, QuestionDialog::tr("Please Enter Your Question"));
    settle();
    if (QWidget* box = QApplication::activeModalWidget()) {
        ok &= save(box, out, prefix + QStringLiteral("message-critical"));
        box->close();
    }

    // The refer-a-friend window, once with each of its four support texts.
    main->hide();
    for (int draw = 0; draw < 4; ++draw) {
        context.random.queueValues({0.125f + 0.25f * static_cast<float>(draw)});
        auto* refer = new ReferFriendWindow(context);
        refer->show();
        ok &= save(refer, out, prefix + QStringLiteral("refer-%1").arg(draw));
        refer->deleteLater();
        settle();
    }
    delete main;
    return ok ? 0 : 1;
}
