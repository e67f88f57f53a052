// Benchmarks of what start-up and a consultation cost inside the process. Run by hand (not
// part of ctest):
//   QT_QPA_PLATFORM=offscreen build/benchmarks/bench_startup
// or under valgrind --tool=callgrind with -callgrind for counts that do not depend on load.
//
// Repeated measurements in one process are warm: the pictures, fonts and style are loaded
// by then. The cold figures (the first window of a process, the first click in it) come from
// fresh copies of this executable started with --cold WHAT, one measurement each; the
// benchmark prints their median and range (a QINFO line). The start-up of the whole
// program on a real X server, side by side with a bare Qt program, is measured by
// compare-startup.sh.

#include "app/AppContext.h"
#include "app/Application.h"
#include "oracle/Cell.h"
#include "oracle/Oracle.h"
#include "pictures/Pictures.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// How many fresh processes give one cold figure.
constexpr int ColdRuns = 11;
// The tile the click benchmarks consult first.
constexpr int FirstCell = 0;
// How long a mouse button stays down in a quick click.
constexpr int PressToReleaseMs = 80;

// A window as the user first sees it: shown and its grid painted. Shown on its own, outside
// the program's flow, it asks no question, so no modal dialog opens and the click comes
// straight after.
void showAndPaint(MainWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000))
        qFatal("the main window was not exposed within 5 s");
    // Renders the whole window now, as its first expose does on screen.
    window.grab();
}

// The offscreen platform warns on every fixed-size window it lays out; that says nothing here.
QtMessageHandler g_testLogHandler = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    g_testLogHandler(type, context, message);
}

// A tile click until the whole window is painted again, into a canvas made beforehand (as
// the window's own backing store is). Kept out of line so that a profiler can count it
// alone: valgrind --tool=callgrind --toggle-collect='*clickAndPaint*'
Q_NEVER_INLINE void clickAndPaint(MainWindow& window, int cell, QPixmap& canvas)
{
    // What the program's Application does with a tile's click.
    window.showResult(QString(), *Oracle::consult(cell));
    window.render(&canvas);
}

// The release of a pressed tile or key (which makes the click) until the whole window is
// painted again; out of line for the same reason: --toggle-collect='*releaseAndPaint*'
Q_NEVER_INLINE void releaseAndPaint(MainWindow& window, const std::function<void()>& release, QPixmap& canvas)
{
    release();
    window.render(&canvas);
}

// A canvas the size of the window, painted once, as the window's backing store has been
// by the frames before the click: a canvas painted for the first time inside the timing
// would add the kernel's first touch of its pages (about 12 ms at 2x) to the click.
QPixmap canvasFor(const QWidget& window)
{
    QPixmap canvas(window.size() * window.devicePixelRatioF());
    canvas.fill(Qt::white);
    canvas.setDevicePixelRatio(window.devicePixelRatioF());
    return canvas;
}

// The main window as the program opens it: shown, the question dialog up, and the result
// page prepared while the question is typed; then the dialog closes as OK closes it.
// Returns nullptr if the dialog or the page did not come within 10 s.
MainWindow* showAsTheProgramDoes(Application& application)
{
    bool closed = false;
    QTimer poll;
    MainWindow* window = application.showMainWindow();
    QObject::connect(&poll, &QTimer::timeout, window, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The page is built and drawn off screen in one go: once it exists, it is ready.
        if (dialog && window->findChild<QFrame*>(QStringLiteral("fraResult"))) {
            dialog->done(QDialog::Accepted);
            closed = true;
        }
    });
    poll.start(10);
    return QTest::qWaitFor([&] { return closed && !QApplication::activeModalWidget(); }, 10000) ? window
                                                                                                : nullptr;
}

// One cold measurement in this fresh process, in milliseconds.
//   build           the main window built, shown and its grid painted
//   click           the first click to its result painted, the result page built by it
//   click-prepared  the same, the result page prepared while the question dialog was open,
//                   as the program does
//   click-pressed   the same, the mouse pressed on the tile a click's 80 ms before (the
//                   click is timed from the release)
//   click-key       the same by the keyboard: Return pressed on the focused tile 80 ms
//                   before, timed from its release
//   card            the first verse card at 1x unpacked and decoded
//   card@2x         the same at 2x
//   sheet@2x        the 2x tile sheet unpacked and decoded (the 1x one is read in place)
double measureCold(const char* what)
{
    QElapsedTimer timer;
    const auto timed = [&](const auto& work) {
        timer.start();
        if (work().isNull())
            qFatal("the picture measured by '%s' is missing", what);
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    };
    if (std::strcmp(what, "card") == 0)
        return timed([] { return Pictures::card(FirstCell % 9, 1.0); });
    if (std::strcmp(what, "card@2x") == 0)
        return timed([] { return Pictures::card(FirstCell % 9, 2.0); });
    if (std::strcmp(what, "sheet@2x") == 0)
        return timed([] { return Pictures::tileSheet(2.0); });
    AppContext context;
    if (std::strcmp(what, "build") == 0) {
        timer.start();
        MainWindow window(context);
        showAndPaint(window);
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    Application application(context);
    const bool pressed = std::strcmp(what, "click-pressed") == 0 || std::strcmp(what, "click-key") == 0;
    if (std::strcmp(what, "click-prepared") == 0 || pressed) {
        MainWindow* shown = showAsTheProgramDoes(application);
        if (!shown)
            qFatal("the question dialog or the prepared result page did not come within 10 s");
        MainWindow& window = *shown;
        window.grab();
        if (pressed) {
            auto* grid = window.findChild<QWidget*>(QStringLiteral("imgSymbols"));
            if (!grid)
                qFatal("the grid is missing");
            std::function<void()> release;
            if (std::strcmp(what, "click-key") == 0) {
                // The first tile is the current one when the grid takes the focus.
                grid->setFocus(Qt::TabFocusReason);
                QTest::keyPress(grid, Qt::Key_Return);
                release = [grid] { QTest::keyRelease(grid, Qt::Key_Return); };
            } else {
                const QPoint tileCentre(Pictures::TileSide * Cell::column(FirstCell) + Pictures::TileSide / 2,
                                        Pictures::TileSide * Cell::row(FirstCell) + Pictures::TileSide / 2);
                QTest::mousePress(grid, Qt::LeftButton, {}, tileCentre);
                release = [grid, tileCentre] { QTest::mouseRelease(grid, Qt::LeftButton, {}, tileCentre); };
            }
            QTest::qWait(PressToReleaseMs);
            QPixmap canvas = canvasFor(window);
            // The release makes the click: the grid consults the tile, then the window paints.
            timer.start();
            releaseAndPaint(window, release, canvas);
            const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            const auto* resultPage = window.findChild<QWidget*>(QStringLiteral("fraResult"));
            if (!resultPage || !resultPage->isVisible())
                qFatal("the released press did not bring the result page");
            return elapsed;
        }
        QPixmap canvas = canvasFor(window);
        timer.start();
        clickAndPaint(window, FirstCell, canvas);
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    if (std::strcmp(what, "click") != 0)
        qFatal("unknown cold measurement '%s' (build, click, click-prepared, click-pressed, click-key, card, "
               "card@2x, sheet@2x)",
               what);
    MainWindow window(context);
    showAndPaint(window);
    QPixmap canvas = canvasFor(window);
    timer.start();
    clickAndPaint(window, FirstCell, canvas);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Starts this executable ColdRuns times for one cold figure; returns the median.
double coldMedian(const QString& what)
{
    QList<double> values;
    for (int run = 0; run < ColdRuns; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cold"), what});
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished(5000);
            qWarning("the cold measurement '%s' did not end within 60 s", qPrintable(what));
            return -1;
        }
        bool ok = false;
        const double value = child.readAllStandardOutput().trimmed().toDouble(&ok);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !ok) {
            qWarning("the cold measurement '%s' failed (exit code %d): %s", qPrintable(what),
                     child.exitCode(), child.readAllStandardError().constData());
            return -1;
        }
        values.append(value);
    }
    std::sort(values.begin(), values.end());
    qInfo("cold, median of %d fresh processes: %.2f ms (range %.2f-%.2f ms)", ColdRuns,
          values.at(values.size() / 2), values.first(), values.last());
    return values.at(values.size() / 2);
}

} // namespace

class BenchStartUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildMainWindow();
    void buildMainWindowCold();
    void consultOneCell();
    void clickToResultPainted();
    void clickToResultPaintedCold_data();
    void clickToResultPaintedCold();
    void paintGrid();
    void decodePicturesCold_data();
    void decodePicturesCold();
};

void BenchStartUp::initTestCase()
{
    // QtTest's own handler is in place by now; the filter passes everything else on to it.
    g_testLogHandler = qInstallMessageHandler(dropSizeHintWarnings);
}

// Warm: builds after the first reuse the decoded pictures, fonts and style.
void BenchStartUp::buildMainWindow()
{
    AppContext context;
    {
        MainWindow first(context);
    }
    QBENCHMARK
    {
        MainWindow window(context);
    }
}

// The first window of a process: built, shown and its grid painted.
void BenchStartUp::buildMainWindowCold()
{
    const double median = coldMedian(QStringLiteral("build"));
    QVERIFY2(median >= 0, "a cold measurement failed (see the warning above)");
}

// Warm: a consultation once the result page is built and the verse cards are decoded (the
// first click of a process: clickToResultPaintedCold); the window is not shown.
void BenchStartUp::consultOneCell()
{
    AppContext context;
    MainWindow window(context);
    for (int cell = 0; cell < 9; ++cell)
        window.showResult(QString(), *Oracle::consult(cell));
    int cell = 0;
    QBENCHMARK
    {
        window.showResult(QString(), *Oracle::consult(cell));
        cell = (cell + 1) % 225;
    }
}

// Warm: a click on a tile with the result page already shown and every verse card decoded,
// until the page is painted.
void BenchStartUp::clickToResultPainted()
{
    AppContext context;
    MainWindow window(context);
    showAndPaint(window);
    QPixmap canvas = canvasFor(window);
    for (int cell = 0; cell < 9; ++cell)
        clickAndPaint(window, cell, canvas);
    int cell = 9;
    QBENCHMARK
    {
        clickAndPaint(window, cell, canvas);
        cell = (cell + 1) % 225;
    }
}

void BenchStartUp::clickToResultPaintedCold_data()
{
    QTest::addColumn<QString>("what");
    // What the user meets: the program prepares the result page while the question is typed.
    QTest::newRow("result page prepared") << QStringLiteral("click-prepared");
    // The same, the tile pressed before the click as a mouse does.
    QTest::newRow("result page prepared, tile pressed") << QStringLiteral("click-pressed");
    // The same by the keyboard: Return down on the tile before it comes up.
    QTest::newRow("result page prepared, Return pressed") << QStringLiteral("click-key");
    // The click builds the page itself.
    QTest::newRow("result page built by the click") << QStringLiteral("click");
}

// The first click in a fresh process, until the result page is painted.
void BenchStartUp::clickToResultPaintedCold()
{
    QFETCH(QString, what);
    const double median = coldMedian(what);
    QVERIFY2(median >= 0, "a cold measurement failed (see the warning above)");
}

void BenchStartUp::decodePicturesCold_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("first card, 1x") << QStringLiteral("card");
    QTest::newRow("first card, 2x") << QStringLiteral("card@2x");
    QTest::newRow("tile sheet, 2x") << QStringLiteral("sheet@2x");
}

// A picture unpacked and decoded the first time a fresh process asks for it.
void BenchStartUp::decodePicturesCold()
{
    QFETCH(QString, what);
    const double median = coldMedian(what);
    QVERIFY2(median >= 0, "a cold measurement failed (see the warning above)");
}

// Painting the whole window with the grid in front, as on every expose of it.
void BenchStartUp::paintGrid()
{
    AppContext context;
    MainWindow window(context);
    showAndPaint(window);
    QPixmap canvas = canvasFor(window);
    QBENCHMARK
    {
        window.render(&canvas);
    }
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) {
        // Set up as the program's main does.
        QApplication::setWindowIcon(Pictures::windowIcon(app.devicePixelRatio()));
        Look::useWindowFontForApplication();
        std::printf("%.3f\n", measureCold(argv[2]));
        return 0;
    }
    // As QTEST_MAIN does; the cold children above start as the program does.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    BenchStartUp bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_startup.moc"
