// End-to-end on Wayland: the real qz-kelvarin on Qt's Wayland plugin, under a real
// compositor that the test starts: weston, nested in the X server that ctest's xvfb-run
// gives (weston's x11 backend, which also runs as root and has a keyboard and a pointer).
// xdotool types into weston's X window; weston hands the keys to the program. What the
// program shows is read from the X screen, where weston draws its output. The program
// draws its own title bars, and weston's key bindings Super+Shift+M and Super+Shift+F
// maximize and make full screen the active window: the compositor's own requests.
// Last, sway (x11 backend, in the same X server) asks the main window to draw its own
// decorations (`border csd`), which weston never does; sway refuses to run as root, so as
// root the test runs sway and the program as the user nobody.

#include "oracle/Cell.h"
#include "pictures/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// weston's output inside the X screen (xvfb-run's screen is 1280 x 1024).
const QSize kOutput(1200, 960);
// How many times in a row weston maximizes a window: the order of its answers varies.
constexpr int kMaximizeTimes = 10;
// How many second starts must end, one after the other, on a busy machine.
constexpr int kBusyStarts = 20;
// Where the pointer rests: inside weston's window, so that xdotool's keys reach weston,
// and in a corner, away from where the windows are looked for.
const QPoint kPointerRest(kOutput.width() - 4, kOutput.height() - 4);
// A spot on the X screen outside weston's window (see TestWayland::pointTo).
const QPoint kOutsideWeston(kOutput.width() + 40, kOutput.height() + 32);

// The windows' sizes: the main window, the question dialog, About, the refer-a-friend window.
const QSize kMainSize(530, 574);
const QSize kQuestionSize(350, 240);
const QSize kAboutSize(367, 252);
const QSize kReferFriendSize(741, 341);

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // xdotool types non-ASCII text only under a UTF-8 locale.
    env.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        process.kill();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Presses the keys one after the other, each given time to arrive.
void keys(const QString& keys)
{
    for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts)) {
        run("xdotool", {"key", key});
        QTest::qWait(400);
    }
}

void type(const QString& text)
{
    run("xdotool", {"type", "--delay", "40", text});
    QTest::qWait(300);
}

QImage screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool sameBlock(const QImage& shot, QPoint at, const QImage& tile)
{
    if (at.x() < 0 || at.y() < 0 || at.x() + tile.width() > shot.width() ||
        at.y() + tile.height() > shot.height())
        return false;
    for (int y = 0; y < tile.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shot.constScanLine(at.y() + y)) + at.x();
        const auto* b = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
        for (int x = 0; x < tile.width(); ++x)
            if ((a[x] & 0xffffff) != (b[x] & 0xffffff))
                return false;
    }
    return true;
}

QRect sheetRect(int cell)
{
    constexpr int TileSide = 35;
    return QRect(Cell::column(cell) * TileSide, Cell::row(cell) * TileSide, TileSide, TileSide);
}

// The grid as the program paints it at 1x.
QImage paintedGrid()
{
    QImage grid(525, 525, QImage::Format_RGB32);
    QPainter painter(&grid);
    Pictures::tileSheet(1.0).draw(painter, grid.rect());
    return grid;
}

// How many of the 225 tiles the screen shows exactly as the grid paints them, for a grid
// whose top-left corner is at `grid`.
int wholeTiles(const QImage& shot, QPoint grid)
{
    const QImage sheet = paintedGrid();
    int whole = 0;
    for (int cell = 0; cell < Cell::Count; ++cell)
        if (sameBlock(shot, grid + sheetRect(cell).topLeft(), sheet.copy(sheetRect(cell))))
            ++whole;
    return whole;
}

struct GridOnScreen
{
    QPoint origin;
    int wholeTiles = 0;
};

// The grid on the screen: found by its corner tiles (a dialog may cover some, the focused
// tile carries a frame, and a tile's picture may stand on other cells too), the place
// where most tiles are whole.
std::optional<GridOnScreen> findGrid(const QImage& shot)
{
    const QImage sheet = paintedGrid();
    std::optional<GridOnScreen> best;
    QSet<QPoint> tried;
    for (int cell : {224, 210, 14, 0}) {
        const QImage tile = sheet.copy(sheetRect(cell));
        const QRgb first = tile.pixel(0, 0) & 0xffffff;
        for (int y = 0; y + tile.height() <= shot.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x + tile.width() <= shot.width(); ++x) {
                if ((line[x] & 0xffffff) != first || !sameBlock(shot, {x, y}, tile))
                    continue;
                const QPoint origin = QPoint(x, y) - sheetRect(cell).topLeft();
                if (tried.contains(origin))
                    continue;
                tried.insert(origin);
                const int whole = wholeTiles(shot, origin);
                if (!best || whole > best->wholeTiles)
                    best = GridOnScreen{origin, whole};
            }
        }
    }
    return best;
}

// The program's own title bar of a window `width` pixels wide: its top rows are one run of
// the desktop's highlight colour exactly that wide. Returns its top-left corner.
std::optional<QPoint> findTitleBar(const QImage& shot, int width)
{
    const QPalette palette = QGuiApplication::palette();
    const QRgb colours[] = {palette.color(QPalette::Active, QPalette::Highlight).rgb() & 0xffffff,
                            palette.color(QPalette::Inactive, QPalette::Highlight).rgb() & 0xffffff};
    const auto isBar = [&colours](QRgb pixel) {
        return (pixel & 0xffffff) == colours[0] || (pixel & 0xffffff) == colours[1];
    };
    for (int y = 0; y + 1 < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        const auto* below = reinterpret_cast<const QRgb*>(shot.constScanLine(y + 1));
        int x = 0;
        while (x < shot.width()) {
            if (!isBar(line[x])) {
                ++x;
                continue;
            }
            int end = x;
            while (end < shot.width() && (line[end] & 0xffffff) == (line[x] & 0xffffff) &&
                   (below[end] & 0xffffff) == (line[x] & 0xffffff))
                ++end;
            if (end - x == width)
                return QPoint(x, y);
            x = std::max(end, x + 1);
        }
    }
    return std::nullopt;
}

// The middle of the title bar's buttons, in a window that wide: 22 pixels square, 2 apart
// and 2 from the bar's edges, close at the right end, minimize left of it.
QPoint closeButton(int width)
{
    return QPoint(width - 2 - 11, 2 + 11);
}

QPoint minimizeButton(int width)
{
    return QPoint(width - 2 - 22 - 2 - 11, 2 + 11);
}

// What weston has told one program about its seat so far, read from the program's protocol
// log line by line (an object's id is given again once the object has gone): which window
// has the keyboard, which has the pointer and where in it, how many button events came and
// how many menus weston has shown. A window is known by its size, the window geometry its
// surface last gave.
struct SeatState
{
    // Invalid while none of the program's windows has it.
    QSize keyboardWindow;
    QSize pointerWindow;
    QPointF pointerAt;
    int buttonEvents = 0;
    int popupsShown = 0;
};

SeatState seatState(const QString& log)
{
    // "[ 123.456]  -> interface@id.request(arguments)" or "[ 123.456] interface@id.event(arguments)"
    static const QRegularExpression message(
        QStringLiteral("\\]\\s+(?:-> )?([a-z_0-9]+)@(\\d+)\\.([a-z_]+)\\((.*)\\)\\s*$"));
    QHash<QString, QString> surfaceOfXdgSurface;
    QHash<QString, QSize> windowOfSurface;
    QString keyboardSurface;
    QString pointerSurface;
    SeatState state;
    for (const QString& line : log.split(u'\n')) {
        const QRegularExpressionMatch match = message.match(line);
        if (!match.hasMatch())
            continue;
        const QString interface = match.captured(1);
        const QString object = interface + u'@' + match.captured(2);
        const QString name = match.captured(3);
        const QStringList arguments = match.captured(4).split(QStringLiteral(", "));
        if (interface == QLatin1String("xdg_wm_base") && name == QLatin1String("get_xdg_surface")) {
            surfaceOfXdgSurface.insert(arguments.value(0).section(u' ', -1), arguments.value(1));
        } else if (interface == QLatin1String("xdg_surface") &&
                   name == QLatin1String("set_window_geometry")) {
            windowOfSurface.insert(surfaceOfXdgSurface.value(object),
                                   QSize(arguments.value(2).toInt(), arguments.value(3).toInt()));
        } else if (interface == QLatin1String("wl_surface") && name == QLatin1String("destroy")) {
            windowOfSurface.remove(object);
        } else if (interface == QLatin1String("wl_keyboard")) {
            if (name == QLatin1String("enter"))
                keyboardSurface = arguments.value(1);
            else if (name == QLatin1String("leave"))
                keyboardSurface.clear();
        } else if (interface == QLatin1String("wl_pointer")) {
            if (name == QLatin1String("enter")) {
                pointerSurface = arguments.value(1);
                state.pointerAt = QPointF(arguments.value(2).toDouble(), arguments.value(3).toDouble());
            } else if (name == QLatin1String("motion")) {
                state.pointerAt = QPointF(arguments.value(1).toDouble(), arguments.value(2).toDouble());
            } else if (name == QLatin1String("leave")) {
                pointerSurface.clear();
            } else if (name == QLatin1String("button")) {
                ++state.buttonEvents;
            }
        } else if (interface == QLatin1String("xdg_popup") && name == QLatin1String("configure")) {
            ++state.popupsShown;
        }
    }
    state.keyboardWindow = windowOfSurface.value(keyboardSurface);
    state.pointerWindow = windowOfSurface.value(pointerSurface);
    return state;
}

QString sizeName(QSize size)
{
    return size.isValid() ? QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())
                          : QStringLiteral("none");
}

} // namespace

// Ends the test function too when the program has ended: what follows would only fail for
// the same reason.
#define REQUIRE_RUNNING(when)                                                                                \
    do {                                                                                                     \
        requireRunning(when);                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void consultAndBack();
    void fullScreenAndBackPaintsWhole();
    void maximizeKeepsTheWindow();
    void aboutSurvivesMaximize();
    void secondStartIsRefused();
    void exitThroughReferFriend();
    void everyWindowNamesTheDesktopFile();
    void ownTitleBarMovesMinimizesAndCloses();
    void everyStartEndsOnABusyMachine();
    void clientSideDecorationsUnderSway();

private:
    // Waits for a title bar of a window that wide on the screen.
    std::optional<QPoint> waitForTitleBar(int width, int timeoutMs);
    // Waits until weston has given the keyboard to the program's window of that size (to
    // any of its windows for an invalid size); says what it waited for when it fails.
    bool waitForKeyboard(QProcess* program, QSize window, QString* why);
    // Moves the pointer to that spot of the screen, so that weston puts its own pointer there.
    void pointTo(QPoint at);
    // Points at `local` in the program's window of that size, whose top-left corner is at
    // `window` on the screen, waits until weston has given that window the pointer there,
    // and clicks; the pointer then goes back to rest.
    bool clickIn(QProcess* program, QSize size, QPoint window, QPoint local, QString* why);
    // Once the main window has the keyboard, opens a menu of its menu bar and, once weston
    // has shown the menu, presses the item's key; true once `chosen` holds.
    bool chooseFromMenu(QProcess* program, const QString& menuKey, const QString& itemKey,
                        const std::function<bool()>& chosen, QString* why);
    QProcess* startProgram(const QString& name);
    QString log(QProcess* program);
    // How many times weston has configured one of the program's windows maximized.
    int maximizedConfigures(QProcess* program);
    // weston's maximize on the active window, which `redrawKeys` then has drawn anew; fails
    // the test if the program ended or weston sent no maximized configure.
    void maximizeOnce(const QString& window, const QString& redrawKeys, int time);
    // Waits until the grid is on the screen, its tiles whole but for `allowed` of them.
    bool waitForWholeGrid(int allowed, int timeoutMs, QString* why);
    bool waitForNoGrid(int timeoutMs);
    // Fails the test when the program has ended (see REQUIRE_RUNNING).
    void requireRunning(const char* when);

    QTemporaryDir m_scratch;
    QString m_runtime;
    QString m_socket = QStringLiteral("kelvarin-test");
    QProcess m_weston;
    QProcess m_sway;
    QProcess* m_program = nullptr;
    QHash<QProcess*, QString> m_logFiles;
    QList<QProcess*> m_processes;
    int m_failedShots = 0;
};

void TestWayland::initTestCase()
{
    QVERIFY2(QFileInfo::exists(qEnvironmentVariable("KELVARIN_EXECUTABLE")),
             "KELVARIN_EXECUTABLE names no program");
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server: run under xvfb-run");
    QVERIFY2(!QStandardPaths::findExecutable("weston").isEmpty(), "needs weston");
    QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "needs xdotool");
    QVERIFY(m_scratch.isValid());
    // Kept for a look when screenshots are asked for.
    if (!qEnvironmentVariableIsEmpty("KELVARIN_SCREENSHOT_DIR")) {
        m_scratch.setAutoRemove(false);
        qInfo("scratch folder: %s", qPrintable(m_scratch.path()));
    }

    // weston's and the program's runtime folder: private, as a login's is.
    m_runtime = m_scratch.filePath("runtime");
    QVERIFY(QDir().mkpath(m_runtime));
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", m_runtime);
    env.remove("WAYLAND_DISPLAY");
    m_weston.setProcessEnvironment(env);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.setStandardOutputFile(m_scratch.filePath("weston.log"));
    // weston as its users run it, with its default renderer (OpenGL, here Mesa's in
    // software): the order in which its answers reach the program differs from its pixman
    // renderer's, and a frame drawn too soon after a maximize ends the program only here.
    // No configuration file, no screen blanking.
    m_weston.start("weston", {"--backend=x11-backend.so", "--no-config", "--idle-time=0",
                              QStringLiteral("--width=%1").arg(kOutput.width()),
                              QStringLiteral("--height=%1").arg(kOutput.height()), "--socket=" + m_socket});
    QVERIFY2(m_weston.waitForStarted(10000), "weston did not start");
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(m_runtime + "/" + m_socket),
                              "weston made no socket within 20 s", 20000);
    // weston's window on the X screen, which the pointer must be in for xdotool's keys to
    // reach weston.
    QTRY_VERIFY2_WITH_TIMEOUT(!run("xdotool", {"search", "--onlyvisible", "--class", "^weston"}).isEmpty(),
                              "weston's window did not come up on the X screen within 20 s", 20000);
    QCOMPARE(m_weston.state(), QProcess::Running);
    pointTo(kPointerRest);

    m_program = startProgram("first");
    QVERIFY2(m_program->waitForStarted(10000), "the program did not start");
}

void TestWayland::cleanupTestCase()
{
    for (QProcess* process : std::as_const(m_processes)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
        delete process;
    }
    m_processes.clear();
    m_program = nullptr;
    for (QProcess* compositor : {&m_weston, &m_sway}) {
        if (compositor->state() != QProcess::NotRunning) {
            compositor->terminate();
            if (!compositor->waitForFinished(5000))
                compositor->kill();
            compositor->waitForFinished(5000);
        }
    }
}

QProcess* TestWayland::startProgram(const QString& name)
{
    auto* process = new QProcess;
    m_processes.append(process);
    QDir(m_scratch.path()).mkpath(name);
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH"));
    env.insert("HOME", m_scratch.filePath(name));
    env.insert("XDG_CONFIG_HOME", m_scratch.filePath(name));
    env.insert("XDG_RUNTIME_DIR", m_runtime);
    env.insert("LANG", "C.UTF-8");
    // Wayland only: with no DISPLAY the program cannot fall back to X11.
    env.insert("WAYLAND_DISPLAY", m_socket);
    env.insert("QT_QPA_PLATFORM", "wayland");
    // The client's side of the protocol on standard error: the app ids are read there.
    env.insert("WAYLAND_DEBUG", "client");
    // A sanitizer build's settings go on to the program: where its reports are written, and
    // that leaks in the system's libraries at exit are not counted.
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(variable))
            env.insert(QLatin1String(variable), qEnvironmentVariable(variable));
    process->setProcessEnvironment(env);
    // Into a file: a pipe that the test reads only now and then could fill and hold the
    // program up.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(m_scratch.filePath(name + ".log"));
    m_logFiles.insert(process, m_scratch.filePath(name + ".log"));
    process->start(qEnvironmentVariable("KELVARIN_EXECUTABLE"), {});
    return process;
}

QString TestWayland::log(QProcess* program)
{
    QFile file(m_logFiles.value(program));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // libwayland names an object interface@id up to 1.22 (Debian 12) and interface#id from
    // 1.23 on (Debian 13): the log is read in the older form.
    static const QRegularExpression newerObjectName(QStringLiteral("\\b([a-z][a-z0-9_]*)#(\\d+)"));
    return QString::fromUtf8(file.readAll()).replace(newerObjectName, QStringLiteral("\\1@\\2"));
}

int TestWayland::maximizedConfigures(QProcess* program)
{
    // weston gives a maximized window the output's width and its height less the panel's,
    // a full-screen one the whole output, a normal one no size (0, 0).
    static const QRegularExpression configure(
        QStringLiteral("xdg_toplevel@\\d+\\.configure\\((\\d+), (\\d+),"));
    int count = 0;
    for (QRegularExpressionMatchIterator it = configure.globalMatch(log(program)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int height = match.captured(2).toInt();
        if (match.captured(1).toInt() == kOutput.width() && height > 0 && height < kOutput.height())
            ++count;
    }
    return count;
}

bool TestWayland::waitForWholeGrid(int allowed, int timeoutMs, QString* why)
{
    QDeadlineTimer deadline(timeoutMs);
    int best = -1;
    do {
        const QImage shot = screenshot();
        if (const std::optional<GridOnScreen> grid = findGrid(shot)) {
            best = std::max(best, grid->wholeTiles);
            if (best >= Cell::Count - allowed)
                return true;
        }
        QTest::qWait(250);
    } while (!deadline.hasExpired());
    const QString shotFile = m_scratch.filePath(QStringLiteral("failed-%1.png").arg(++m_failedShots));
    screenshot().save(shotFile);
    if (!qEnvironmentVariableIsEmpty("KELVARIN_SCREENSHOT_DIR"))
        screenshot().save(
            QDir(qEnvironmentVariable("KELVARIN_SCREENSHOT_DIR")).filePath(QFileInfo(shotFile).fileName()));
    *why = best < 0 ? QStringLiteral("no grid on the screen")
                    : QStringLiteral("only %1 of %2 tiles painted").arg(best).arg(Cell::Count);
    return false;
}

std::optional<QPoint> TestWayland::waitForTitleBar(int width, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (const std::optional<QPoint> bar = findTitleBar(screenshot(), width))
            return bar;
        QTest::qWait(250);
    } while (!deadline.hasExpired());
    screenshot().save(m_scratch.filePath(QStringLiteral("no-title-bar-%1.png").arg(width)));
    return std::nullopt;
}

bool TestWayland::waitForKeyboard(QProcess* program, QSize window, QString* why)
{
    const auto given = [&] {
        const QSize focused = seatState(log(program)).keyboardWindow;
        return window.isValid() ? focused == window : focused.isValid();
    };
    if (QTest::qWaitFor(given, 15000))
        return true;
    screenshot().save(m_scratch.filePath(QStringLiteral("no-keyboard-%1.png").arg(++m_failedShots)));
    *why = QStringLiteral("weston did not give the keyboard to the %1 window within 15 s (it is on: %2)")
               .arg(window.isValid() ? sizeName(window) : QStringLiteral("program's"),
                    sizeName(seatState(log(program)).keyboardWindow));
    return false;
}

void TestWayland::pointTo(QPoint at)
{
    // weston's X11 backend puts its pointer where the X pointer enters its window, and from
    // then on moves it by the X pointer's relative motion, held within its output. Started
    // with the X pointer already inside, or once clamped at an edge, its pointer is off from
    // X's, and a click lands elsewhere (in the panel, say). Leaving and entering at the spot
    // puts it exactly there.
    run("xdotool", {"mousemove", QString::number(kOutsideWeston.x()), QString::number(kOutsideWeston.y())});
    run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
}

bool TestWayland::clickIn(QProcess* program, QSize size, QPoint window, QPoint local, QString* why)
{
    pointTo(window + local);
    const auto pointed = [&] {
        const SeatState seat = seatState(log(program));
        return seat.pointerWindow == size && seat.pointerAt == QPointF(local);
    };
    if (!QTest::qWaitFor(pointed, 10000)) {
        const SeatState seat = seatState(log(program));
        *why = QStringLiteral("weston did not give the %1 window the pointer at (%2, %3) within 10 s "
                              "(it is on: %4, at (%5, %6))")
                   .arg(sizeName(size))
                   .arg(local.x())
                   .arg(local.y())
                   .arg(sizeName(seat.pointerWindow))
                   .arg(seat.pointerAt.x())
                   .arg(seat.pointerAt.y());
        return false;
    }
    const int buttonEventsBefore = seatState(log(program)).buttonEvents;
    run("xdotool", {"click", "1"});
    // A press and a release.
    const bool clicked = QTest::qWaitFor(
        [&] { return seatState(log(program)).buttonEvents >= buttonEventsBefore + 2; }, 10000);
    pointTo(kPointerRest);
    if (!clicked)
        *why = QStringLiteral("weston gave the %1 window no click within 10 s").arg(sizeName(size));
    return clicked;
}

bool TestWayland::chooseFromMenu(QProcess* program, const QString& menuKey, const QString& itemKey,
                                 const std::function<bool()>& chosen, QString* why)
{
    if (!waitForKeyboard(program, kMainSize, why))
        return false;
    const int popupsBefore = seatState(log(program)).popupsShown;
    keys(menuKey);
    if (!QTest::qWaitFor([&] { return seatState(log(program)).popupsShown > popupsBefore; }, 10000)) {
        *why = QStringLiteral("weston showed no menu within 10 s of %1").arg(menuKey);
        return false;
    }
    keys(itemKey);
    if (!QTest::qWaitFor(chosen, 10000)) {
        *why = QStringLiteral("nothing came of %1 in the menu within 10 s").arg(itemKey);
        return false;
    }
    return true;
}

bool TestWayland::waitForNoGrid(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        const std::optional<GridOnScreen> grid = findGrid(screenshot());
        if (!grid || grid->wholeTiles < Cell::Count / 2)
            return true;
        QTest::qWait(250);
    } while (!deadline.hasExpired());
    return false;
}

void TestWayland::requireRunning(const char* when)
{
    // A protocol error shows at the next frame: give it time to come.
    QTest::qWait(1500);
    if (m_program->state() != QProcess::Running) {
        const QStringList lines = log(m_program).split(u'\n');
        QStringList errors;
        for (const QString& line : lines)
            if (line.contains(QLatin1String("error")))
                errors.append(line);
        QFAIL(qPrintable(QStringLiteral("the program ended %1 (exit status %2): %3")
                             .arg(QLatin1String(when))
                             .arg(m_program->exitCode())
                             .arg(errors.join(u' '))));
    }
}

void TestWayland::consultAndBack()
{
    // The main window with the question dialog, which may cover part of the grid.
    QString why;
    QVERIFY2(waitForWholeGrid(Cell::Count / 2, 20000, &why), qPrintable("at start: " + why));
    // Once weston has given the question dialog the keyboard: a question, Tab to OK, Enter.
    QVERIFY2(waitForKeyboard(m_program, kQuestionSize, &why), qPrintable("at start: " + why));
    type("Will it rain?");
    keys("Tab Return");
    // The grid, whole under the title bar that Qt draws (the focused tile has a frame).
    QVERIFY2(waitForWholeGrid(1, 10000, &why), qPrintable("after the question: " + why));
    // weston gives the keyboard back to the main window.
    QVERIFY2(waitForKeyboard(m_program, kMainSize, &why), qPrintable("after the question: " + why));
    // The focus is on the first tile; Enter consults: the result page covers the grid.
    keys("Return");
    QVERIFY2(waitForNoGrid(10000), "no result page after a consultation");
    REQUIRE_RUNNING("after the consultation");
    // Back brings the grid back and asks for a new question.
    keys("alt+b");
    QVERIFY2(waitForWholeGrid(Cell::Count / 2, 10000, &why), qPrintable("after Back: " + why));
    QVERIFY2(waitForKeyboard(m_program, kQuestionSize, &why), qPrintable("after Back: " + why));
    type("And tomorrow?");
    keys("Tab Return");
    QVERIFY2(waitForWholeGrid(1, 10000, &why), qPrintable("after the second question: " + why));
    QVERIFY2(waitForKeyboard(m_program, kMainSize, &why), qPrintable("after the second question: " + why));
    REQUIRE_RUNNING("after the second question");
}

void TestWayland::fullScreenAndBackPaintsWhole()
{
    // weston takes Qt's title bar away in full screen and has it drawn again after: the
    // window gets a new buffer around contents of the same size.
    keys("super+shift+f");
    QTest::qWait(1000);
    keys("super+shift+f");
    REQUIRE_RUNNING("after full screen");
    QString why;
    QVERIFY2(waitForWholeGrid(1, 10000, &why), qPrintable("after full screen and back: " + why));
}

void TestWayland::maximizeOnce(const QString& window, const QString& redrawKeys, int time)
{
    const int maximizedBefore = maximizedConfigures(m_program);
    keys("super+shift+m");
    keys(redrawKeys);
    REQUIRE_RUNNING(qPrintable(QStringLiteral("when weston maximized %1, time %2").arg(window).arg(time)));
    QVERIFY2(maximizedConfigures(m_program) > maximizedBefore,
             qPrintable(QStringLiteral("weston did not maximize %1, time %2").arg(window).arg(time)));
}

void TestWayland::maximizeKeepsTheWindow()
{
    for (int time = 1; time <= kMaximizeTimes; ++time) {
        // weston checks the window's size when the program next draws it: the focus moves
        // from tile to tile, and the window is drawn anew.
        maximizeOnce("the main window", "Right Left", time);
        if (QTest::currentTestFailed())
            return;
        // Still a window of its size (the grid's frame stays where the grid is), painted whole.
        QString why;
        QVERIFY2(waitForWholeGrid(1, 10000, &why),
                 qPrintable(QStringLiteral("after maximize %1: %2").arg(time).arg(why)));
    }
}

void TestWayland::aboutSurvivesMaximize()
{
    // Help, About Software. A menu takes keys once weston has mapped it and given it the
    // keyboard.
    const int windowsBefore = log(m_program).count(QLatin1String("get_toplevel("));
    QString why;
    QVERIFY2(chooseFromMenu(
                 m_program, "alt+h", "a",
                 [&] { return log(m_program).count(QLatin1String("get_toplevel(")) > windowsBefore; }, &why),
             qPrintable("About did not open from the Help menu: " + why));
    QVERIFY2(waitForKeyboard(m_program, kAboutSize, &why), qPrintable("after opening About: " + why));
    REQUIRE_RUNNING("after opening About");
    for (int time = 1; time <= kMaximizeTimes; ++time) {
        // Drawn anew: the focus moves on.
        maximizeOnce("About", "Tab", time);
        if (QTest::currentTestFailed())
            return;
    }
    // Escape closes About; the main window has the keyboard again.
    keys("Escape");
    REQUIRE_RUNNING("after closing About");
    QVERIFY2(waitForKeyboard(m_program, kMainSize, &why), qPrintable("after closing About: " + why));
    QVERIFY2(waitForWholeGrid(1, 10000, &why), qPrintable("after About: " + why));
}

void TestWayland::secondStartIsRefused()
{
    QProcess* second = startProgram("second");
    QVERIFY2(second->waitForStarted(10000), "the second start did not start");
    // "Application is already running" (a message box titled with the program's name),
    // answered with Enter once weston has given it the keyboard; then the second one ends.
    QTRY_VERIFY2_WITH_TIMEOUT(log(second).contains(QLatin1String("set_title(\"QZ Kelvarin\")")),
                              "the second start showed no message box", 15000);
    QString why;
    QVERIFY2(waitForKeyboard(second, QSize(), &why), qPrintable("the second start's message box: " + why));
    keys("Return");
    // The event loop runs meanwhile: weston's keyboard and the test's own windows go on.
    if (!QTest::qWaitFor([second] { return second->state() == QProcess::NotRunning; }, 15000)) {
        screenshot().save(m_scratch.filePath("second-start.png"));
        if (!qEnvironmentVariableIsEmpty("KELVARIN_SCREENSHOT_DIR"))
            screenshot().save(
                QDir(qEnvironmentVariable("KELVARIN_SCREENSHOT_DIR")).filePath("second-start.png"));
        QFile file(
            QDir(qEnvironmentVariable("KELVARIN_SCREENSHOT_DIR", m_scratch.path())).filePath("second.log"));
        if (file.open(QIODevice::WriteOnly))
            file.write(log(second).toUtf8());
        QFAIL("the second start did not end");
    }
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    REQUIRE_RUNNING("after a second start");
}

void TestWayland::exitThroughReferFriend()
{
    // File, Exit closes the main window; the refer-a-friend window comes, whose Exit (Alt+X)
    // ends the program.
    QString why;
    QVERIFY2(chooseFromMenu(
                 m_program, "alt+f", "x", [&] { return waitForNoGrid(0); }, &why),
             qPrintable("File, Exit did not close the main window: " + why));
    REQUIRE_RUNNING("after File, Exit");
    // Once the refer-a-friend window has the keyboard: its Exit.
    QVERIFY2(waitForKeyboard(m_program, kReferFriendSize, &why),
             qPrintable("the refer-a-friend window: " + why));
    keys("alt+x");
    QVERIFY2(QTest::qWaitFor([this] { return m_program->state() == QProcess::NotRunning; }, 15000),
             "the program did not end from the refer-a-friend window");
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
}

void TestWayland::everyWindowNamesTheDesktopFile()
{
    // Every xdg_toplevel the program made (main window, question dialog, About,
    // refer-a-friend window, the second start's message box) named the desktop file
    // qz-kelvarin.desktop as its app id before it went.
    static const QRegularExpression made(QStringLiteral("get_toplevel\\(new id xdg_toplevel@(\\d+)\\)"));
    static const QRegularExpression named(
        QStringLiteral("xdg_toplevel@(\\d+)\\.set_app_id\\(\"([^\"]*)\"\\)"));
    for (QProcess* process : std::as_const(m_processes)) {
        const QStringList lines = log(process).split(u'\n');
        QHash<QString, QString> appIds; // live toplevel -> its app id
        int toplevels = 0;
        for (const QString& line : lines) {
            if (const QRegularExpressionMatch toplevel = made.match(line); toplevel.hasMatch()) {
                appIds.insert(toplevel.captured(1), QString());
                ++toplevels;
            } else if (const QRegularExpressionMatch appId = named.match(line); appId.hasMatch()) {
                appIds[appId.captured(1)] = appId.captured(2);
            } else if (line.contains(QLatin1String("-> xdg_toplevel@")) &&
                       line.contains(QLatin1String(".destroy()"))) {
                const QString id = line.section(u'@', 1).section(u'.', 0, 0);
                QVERIFY2(
                    appIds.value(id) == QLatin1String("qz-kelvarin"),
                    qPrintable(
                        QStringLiteral("xdg_toplevel@%1 went with app id \"%2\"").arg(id, appIds.value(id))));
                appIds.remove(id);
            }
        }
        QVERIFY2(toplevels > 0, "a program made no window");
        for (auto it = appIds.cbegin(); it != appIds.cend(); ++it)
            QVERIFY2(
                it.value() == QLatin1String("qz-kelvarin"),
                qPrintable(QStringLiteral("xdg_toplevel@%1 has app id \"%2\"").arg(it.key(), it.value())));
    }
    // The first run had the main window, the question dialog (twice), About and the
    // refer-a-friend window; the second its message box.
    QCOMPARE(m_processes.size(), 2);
    QVERIFY(log(m_processes.at(0)).count(QLatin1String("get_toplevel(")) >= 5);
    QVERIFY(log(m_processes.at(1)).count(QLatin1String("get_toplevel(")) >= 1);
}

void TestWayland::ownTitleBarMovesMinimizesAndCloses()
{
    // A new run, past its question.
    QProcess* program = startProgram("third");
    m_program = program;
    QVERIFY2(program->waitForStarted(10000), "the third start did not start");
    QString why;
    QVERIFY2(waitForWholeGrid(Cell::Count / 2, 20000, &why), qPrintable("at start: " + why));
    QVERIFY2(waitForKeyboard(program, kQuestionSize, &why), qPrintable("at start: " + why));
    type("Will it rain?");
    keys("Tab Return");
    QVERIFY2(waitForWholeGrid(1, 10000, &why), qPrintable("after the question: " + why));

    // About's close button closes About.
    const int windowsBefore = log(program).count(QLatin1String("get_toplevel("));
    QVERIFY2(chooseFromMenu(
                 program, "alt+h", "a",
                 [&] { return log(program).count(QLatin1String("get_toplevel(")) > windowsBefore; }, &why),
             qPrintable("About did not open from the Help menu: " + why));
    const std::optional<QPoint> aboutBar = waitForTitleBar(kAboutSize.width(), 10000);
    QVERIFY2(aboutBar, "About shows no title bar of its own");
    static const QRegularExpression windowGone(QStringLiteral("-> xdg_toplevel@\\d+\\.destroy\\(\\)"));
    const qsizetype closedBefore = log(program).count(windowGone);
    QVERIFY2(clickIn(program, kAboutSize, *aboutBar, closeButton(kAboutSize.width()), &why),
             qPrintable("About's close button: " + why));
    QTRY_VERIFY2_WITH_TIMEOUT(log(program).count(windowGone) > closedBefore,
                              "About's close button did not close it", 10000);
    REQUIRE_RUNNING("after About's close button");
    QVERIFY2(waitForWholeGrid(1, 10000, &why), qPrintable("after About: " + why));

    // Dragging the main window's title bar moves the window: the grid moves as far.
    const std::optional<GridOnScreen> gridBefore = findGrid(screenshot());
    QVERIFY(gridBefore);
    const std::optional<QPoint> mainBar = waitForTitleBar(kMainSize.width(), 10000);
    QVERIFY2(mainBar, "the main window shows no title bar of its own");
    const QPoint grip(100, 13);
    // Towards the middle of the output, so that the whole window stays on it.
    const QPoint moveBy(mainBar->x() + kMainSize.width() / 2 < kOutput.width() / 2 ? 60 : -60,
                        mainBar->y() < kOutput.height() / 2 ? 40 : -40);
    pointTo(*mainBar + grip);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const SeatState seat = seatState(log(program));
                     return seat.pointerWindow == kMainSize && seat.pointerAt == QPointF(grip);
                 },
                 10000),
             "weston did not give the main window's title bar the pointer within 10 s");
    run("xdotool", {"mousedown", "1"});
    QTest::qWait(300);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = *mainBar + grip + moveBy * step / 4;
        run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(150);
    }
    run("xdotool", {"mouseup", "1"});
    QTest::qWait(300);
    pointTo(kPointerRest);
    QTRY_VERIFY2_WITH_TIMEOUT(findGrid(screenshot()).value_or(GridOnScreen{}).origin ==
                                  gridBefore->origin + moveBy,
                              "dragging the title bar did not move the window", 10000);

    // The main window's close button: the refer-a-friend window comes, whose close button
    // ends the program.
    const std::optional<QPoint> movedBar = waitForTitleBar(kMainSize.width(), 10000);
    QVERIFY(movedBar);
    QVERIFY2(clickIn(program, kMainSize, *movedBar, closeButton(kMainSize.width()), &why),
             qPrintable("the main window's close button: " + why));
    QVERIFY2(waitForNoGrid(10000), "the main window's close button did not close it");
    const std::optional<QPoint> referBar = waitForTitleBar(kReferFriendSize.width(), 10000);
    QVERIFY2(referBar, "no refer-a-friend window with a title bar of its own");
    QCOMPARE(program->state(), QProcess::Running);
    QVERIFY2(clickIn(program, kReferFriendSize, *referBar, closeButton(kReferFriendSize.width()), &why),
             qPrintable("the refer-a-friend window's close button: " + why));
    QVERIFY2(QTest::qWaitFor([program] { return program->state() == QProcess::NotRunning; }, 10000),
             "the refer-a-friend window's close button did not end the program");
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);

    // Minimize, on one more run: the window asks weston to minimize it and leaves the screen.
    program = startProgram("fourth");
    m_program = program;
    QVERIFY2(program->waitForStarted(10000), "the fourth start did not start");
    QVERIFY2(waitForWholeGrid(Cell::Count / 2, 20000, &why), qPrintable("at the fourth start: " + why));
    QVERIFY2(waitForKeyboard(program, kQuestionSize, &why), qPrintable("at the fourth start: " + why));
    type("Will it rain?");
    keys("Tab Return");
    QVERIFY2(waitForWholeGrid(1, 10000, &why), qPrintable("after the fourth question: " + why));
    const std::optional<QPoint> fourthBar = waitForTitleBar(kMainSize.width(), 10000);
    QVERIFY2(fourthBar, "the main window shows no title bar of its own");
    QVERIFY2(clickIn(program, kMainSize, *fourthBar, minimizeButton(kMainSize.width()), &why),
             qPrintable("the minimize button: " + why));
    QTRY_VERIFY2_WITH_TIMEOUT(log(program).contains(QLatin1String(".set_minimized()")),
                              "the minimize button asked weston for nothing", 10000);
    QVERIFY2(waitForNoGrid(10000), "the main window stayed on the screen");
    REQUIRE_RUNNING("after minimize");
}

void TestWayland::everyStartEndsOnABusyMachine()
{
    // While a program runs (the fourth start, minimized), each further start shows its
    // message and, once it is answered, ends: the process goes, and with it its hold on
    // the window system. On a busy machine Qt's threads of a program that is ending run late,
    // and its connection to weston's teardown could then deadlock, leaving a process that
    // never ended. Busy loops, one more than the machine has cores, keep it busy.
    QList<QProcess*> busy;
    const auto stopBusy = qScopeGuard([&busy] {
        for (QProcess* loop : std::as_const(busy)) {
            loop->kill();
            loop->waitForFinished(5000);
            delete loop;
        }
    });
    for (int core = 0; core <= QThread::idealThreadCount(); ++core) {
        busy.append(new QProcess);
        busy.last()->start("sh", {"-c", "while :; do :; done"});
    }
    for (int time = 1; time <= kBusyStarts; ++time) {
        QProcess* start = startProgram(QStringLiteral("busy-%1").arg(time));
        QVERIFY2(start->waitForStarted(10000),
                 qPrintable(QStringLiteral("start %1 did not start").arg(time)));
        QString why;
        QVERIFY2(waitForKeyboard(start, QSize(), &why),
                 qPrintable(QStringLiteral("start %1's message box: %2").arg(time).arg(why)));
        keys("Return");
        QVERIFY2(
            QTest::qWaitFor([start] { return start->state() == QProcess::NotRunning; }, 15000),
            qPrintable(QStringLiteral("start %1 did not end within 15 s of its message's answer").arg(time)));
        QCOMPARE(start->exitStatus(), QProcess::NormalExit);
        QCOMPARE(start->exitCode(), 0);
    }
}

void TestWayland::clientSideDecorationsUnderSway()
{
    QVERIFY2(!QStandardPaths::findExecutable("sway").isEmpty(), "needs sway");
    // weston and what ran under it leave the X screen to sway.
    cleanupTestCase();

    // Everything sway and the program touch lives in a folder of their own, owned by the
    // user they run as: the runtime folder, the program's home and a copy of the program
    // (the build tree may be closed to other users).
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const bool asRoot = ::geteuid() == 0;
    const uid_t user = asRoot ? 65534 : ::geteuid(); // nobody
    const QString runtime = folder.filePath("runtime");
    const QString home = folder.filePath("home");
    const QString program = folder.filePath("qz-kelvarin");
    QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(home));
    QVERIFY(QFile::copy(qEnvironmentVariable("KELVARIN_EXECUTABLE"), program));
    for (const QString& path : {folder.path(), runtime, home, program}) {
        QVERIFY(::chown(QFile::encodeName(path).constData(), user, user) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), path == program ? 0755 : 0700) == 0);
    }
    // The X server lets that user in; setpriv drops root for good.
    if (asRoot)
        run("xhost", {"+si:localuser:nobody"});
    const auto startAsUser = [asRoot](QProcess& process, const QString& command,
                                      const QStringList& arguments) {
        if (asRoot)
            process.start("setpriv",
                          QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", command} +
                              arguments);
        else
            process.start(command, arguments);
    };
    const QString config = folder.filePath("sway.config");
    {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Server-side title bars to begin with, as sway's default configuration has them.
        file.write("default_border normal\ndefault_floating_border normal\n");
    }
    QVERIFY(::chmod(QFile::encodeName(config).constData(), 0644) == 0);

    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH"));
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
    // The X server's cookie, as xvfb-run made it for this user (as root, nobody is let in
    // by xhost above instead: the cookie's file is root's alone).
    if (!asRoot && qEnvironmentVariableIsSet("XAUTHORITY"))
        env.insert("XAUTHORITY", qEnvironmentVariable("XAUTHORITY"));
    // sway's output is a window of the X server, drawn in software.
    env.insert("WLR_BACKENDS", "x11");
    env.insert("WLR_RENDERER", "pixman");
    env.insert("WLR_X11_OUTPUTS", "1");
    m_sway.setProcessEnvironment(env);
    m_sway.setProcessChannelMode(QProcess::MergedChannels);
    m_sway.setStandardOutputFile(m_scratch.filePath("sway.log"));
    startAsUser(m_sway, "sway", {"-c", config});
    QVERIFY2(m_sway.waitForStarted(10000), "sway did not start");
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(runtime + "/wayland-1"), "sway made no socket within 20 s",
                              20000);
    QString swaySocket;
    QTRY_VERIFY2_WITH_TIMEOUT(
        !(swaySocket = QDir(runtime).entryList({"sway-ipc.*.sock"}, QDir::System).value(0)).isEmpty(),
        "sway made no IPC socket within 10 s", 10000);
    const auto swaymsg = [&](const QStringList& arguments) {
        QProcess message;
        QProcessEnvironment messageEnv;
        messageEnv.insert("PATH", qEnvironmentVariable("PATH"));
        messageEnv.insert("SWAYSOCK", runtime + "/" + swaySocket);
        message.setProcessEnvironment(messageEnv);
        startAsUser(message, "swaymsg", arguments);
        if (!message.waitForFinished(10000))
            message.kill();
        return QString::fromUtf8(message.readAllStandardOutput());
    };
    QTest::qWait(1000);
    QCOMPARE(m_sway.state(), QProcess::Running);

    // The program as that user, its protocol log in the test's scratch folder.
    auto* process = new QProcess;
    m_processes.append(process);
    m_program = process;
    QProcessEnvironment programEnv;
    programEnv.insert("PATH", qEnvironmentVariable("PATH"));
    programEnv.insert("HOME", home);
    programEnv.insert("XDG_RUNTIME_DIR", runtime);
    programEnv.insert("LANG", "C.UTF-8");
    programEnv.insert("WAYLAND_DISPLAY", "wayland-1");
    programEnv.insert("QT_QPA_PLATFORM", "wayland");
    programEnv.insert("WAYLAND_DEBUG", "client");
    // A sanitizer build's reports go to the log, as that user cannot write where CI keeps them.
    for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(variable))
            programEnv.insert(QLatin1String(variable), qEnvironmentVariable(variable).remove(
                                                           QRegularExpression("(^|:)log_path=[^:]*")));
    process->setProcessEnvironment(programEnv);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(m_scratch.filePath("sway-program.log"));
    m_logFiles.insert(process, m_scratch.filePath("sway-program.log"));
    startAsUser(*process, program, {});
    QVERIFY2(process->waitForStarted(10000), "the program did not start under sway");
    QString why;
    QVERIFY2(waitForWholeGrid(Cell::Count / 2, 20000, &why), qPrintable("under sway, at start: " + why));

    // sway asks every window of the program to draw its own decorations. The program's
    // windows carry their own title bar and take no decorations from either side, so sway
    // may refuse; a window that takes them must still be painted whole.
    swaymsg({"[app_id=\"qz-kelvarin\"]", "border", "csd"});
    QTest::qWait(1000);
    REQUIRE_RUNNING("when sway asked for client-side decorations");
    QVERIFY2(waitForWholeGrid(Cell::Count / 2, 10000, &why),
             qPrintable("under sway, with client-side decorations: " + why));
    QVERIFY2(waitForTitleBar(kMainSize.width(), 10000), "under sway, the main window lost its own title bar");
    // Past the question (the pointer in sway's window, so that X gives it the keys), the
    // whole grid, as the main window paints it anew.
    const QJsonDocument tree = QJsonDocument::fromJson(swaymsg({"-t", "get_outputs"}).toUtf8());
    const QJsonObject outputRect = tree.array().at(0).toObject().value("rect").toObject();
    run("xdotool", {"mousemove", QString::number(outputRect.value("width").toInt() - 4),
                    QString::number(outputRect.value("height").toInt() - 4)});
    QVERIFY2(waitForKeyboard(process, kQuestionSize, &why), qPrintable("under sway: " + why));
    type("Will it rain?");
    keys("Tab Return");
    QVERIFY2(waitForWholeGrid(1, 10000, &why),
             qPrintable("under sway, with client-side decorations, after the question: " + why));
    REQUIRE_RUNNING("after the question under sway");
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
