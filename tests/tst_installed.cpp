// End-to-end on a desktop: installs this build tree into a scratch prefix, stripped as the
// Debian package is, and starts that installed copy under a reparenting window manager
// (openbox, with its stock configuration) on the X server in $DISPLAY. ctest runs this
// binary under xvfb-run; the test starts openbox itself, drives the program with xdotool
// and reads the window tree with xwininfo and xprop.
//
// tst_e2e covers a bare X server, where the main window activates itself. Here the window
// manager sends the activations, closes windows through its close box, and is asked to keep
// the refer-a-friend window above an ordinary window that was raised after it.

#include "tests/XDriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace XDriver;

namespace {

using WindowId = quint32;

// Every wait for the program or the window manager, in real time: generous enough for a
// loaded two-core machine, short enough to fail clearly instead of hanging.
constexpr int WaitMs = 20000;

const QString ProgramName = QStringLiteral("qz-kelvarin");
const QSize MainSize(530, 548); // the 530 × 530 client area below an 18-pixel menu bar
const QSize QuestionSize(350, 240);
const QSize AboutSize(367, 226);
const QSize ReferralSize(741, 315);

// The tool's output, or nothing when it failed (xdotool search, for one, fails when
// nothing matches; xprop and xwininfo fail for a window that has just gone).
QString tool(const QString& program, const QStringList& arguments)
{
    const ToolRun run = runTool(program, arguments);
    return run.finished && run.exitCode == 0 ? run.out : QString();
}

QString hexId(WindowId id)
{
    return QStringLiteral("0x") + QString::number(id, 16);
}

QString hexIds(const QList<WindowId>& ids)
{
    QStringList texts;
    for (WindowId id : ids)
        texts << hexId(id);
    return texts.join(u' ');
}

QList<WindowId> windowIdsIn(const QString& text)
{
    QList<WindowId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& match : hex.globalMatch(text))
        ids.append(match.captured().toUInt(nullptr, 16));
    return ids;
}

// A window property of the root that names windows (xprop prints "window id # 0x..., 0x...").
QList<WindowId> rootWindowList(const QString& property)
{
    const QString line = tool(QStringLiteral("xprop"), {QStringLiteral("-root"), property});
    const qsizetype hash = line.indexOf(u'#');
    return hash < 0 ? QList<WindowId>() : windowIdsIn(line.mid(hash));
}

WindowId activeWindow()
{
    return rootWindowList(QStringLiteral("_NET_ACTIVE_WINDOW")).value(0, 0);
}

QStringList netWmState(WindowId id)
{
    const QString line =
        tool(QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(id), QStringLiteral("_NET_WM_STATE")});
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {};
    QStringList atoms = line.mid(equals + 1).split(u',', Qt::SkipEmptyParts);
    for (QString& atom : atoms)
        atom = atom.trimmed();
    return atoms;
}

struct XWindow
{
    WindowId id = 0;
    WindowId parent = 0;
    WindowId root = 0;
    QRect rect; // in root coordinates
    bool viewable = false;
    bool overrideRedirect = false;
};

std::optional<XWindow> windowInfo(WindowId id)
{
    const QString text = tool(QStringLiteral("xwininfo"), {QStringLiteral("-stats"), QStringLiteral("-tree"),
                                                           QStringLiteral("-id"), hexId(id)});
    if (text.isEmpty())
        return std::nullopt;
    XWindow window;
    window.id = id;
    QMap<QString, QString> fields;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    window.root = windowIdsIn(fields.value(QStringLiteral("Root window id"))).value(0, 0);
    window.parent = windowIdsIn(fields.value(QStringLiteral("Parent window id"))).value(0, 0);
    window.rect =
        QRect(fields.value(QStringLiteral("Absolute upper-left X")).toInt(),
              fields.value(QStringLiteral("Absolute upper-left Y")).toInt(),
              fields.value(QStringLiteral("Width")).toInt(), fields.value(QStringLiteral("Height")).toInt());
    window.viewable = fields.value(QStringLiteral("Map State")) == QStringLiteral("IsViewable");
    window.overrideRedirect =
        fields.value(QStringLiteral("Override Redirect State")) == QStringLiteral("yes");
    return window;
}

// The window manager's frame around a client: its ancestor just below the root. Without a
// reparenting window manager that is the client itself.
std::optional<XWindow> frameOf(const XWindow& client)
{
    XWindow window = client;
    for (int depth = 0; depth < 8 && window.parent != window.root; ++depth) {
        const std::optional<XWindow> parent = windowInfo(window.parent);
        if (!parent)
            return std::nullopt;
        window = *parent;
    }
    return window.parent == window.root ? std::optional<XWindow>(window) : std::nullopt;
}

// openbox draws each title-bar button as a small square window in the band between the top
// of its frame and the client; the stock title layout ends with the close box, so it is the
// rightmost of them. Its centre, in root coordinates.
std::optional<QPoint> closeBoxOf(const XWindow& client)
{
    const std::optional<XWindow> frame = frameOf(client);
    if (!frame || frame->id == client.id)
        return std::nullopt;
    const QRect band(frame->rect.left(), frame->rect.top(), frame->rect.width(),
                     client.rect.top() - frame->rect.top());
    // "   0x20027a (has no name): ()  14x14+512+3  +759+92": size, relative and absolute place.
    static const QRegularExpression child(
        QStringLiteral(R"(^\s*0x[0-9a-fA-F]+ .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$)"));
    std::optional<QRect> closeBox;
    const QString tree =
        tool(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), hexId(frame->id)});
    for (const QString& line : tree.split(u'\n')) {
        const QRegularExpressionMatch match = child.match(line);
        if (!match.hasMatch())
            continue;
        const QRect rect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                         match.captured(2).toInt());
        if (rect.width() == rect.height() && rect.width() >= 8 && rect.width() <= 48 && band.contains(rect) &&
            (!closeBox || rect.left() > closeBox->left()))
            closeBox = rect;
    }
    return closeBox ? std::optional<QPoint>(closeBox->center()) : std::nullopt;
}

QList<XWindow> visibleWindowsOf(qint64 pid)
{
    QList<XWindow> windows;
    const QString ids =
        tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(pid)});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
        if (const std::optional<XWindow> window = windowInfo(id.toUInt()); window && window->viewable)
            windows.append(*window);
    return windows;
}

std::optional<XWindow> windowOfSize(qint64 pid, const QSize& size)
{
    for (const XWindow& window : visibleWindowsOf(pid))
        if (!window.overrideRedirect && window.rect.size() == size)
            return window;
    return std::nullopt;
}

bool hasPopup(qint64 pid)
{
    const QList<XWindow> windows = visibleWindowsOf(pid);
    return std::any_of(windows.begin(), windows.end(),
                       [](const XWindow& window) { return window.overrideRedirect; });
}

void key(const QString& keys)
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

QString describe(const std::optional<XWindow>& window)
{
    if (!window)
        return QStringLiteral("none");
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(hexId(window->id))
        .arg(window->rect.x())
        .arg(window->rect.y())
        .arg(window->rect.width())
        .arg(window->rect.height());
}

// An ordinary window of another program, opened and raised after the refer-a-friend window.
class PlainWindow : public QRasterWindow
{
public:
    explicit PlainWindow(const QColor& colour) : m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(0, 0), size()), m_colour); }

private:
    QColor m_colour;
};

} // namespace

class tst_Installed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void consultAboutAndCloseUnderWindowManager();

private:
    void install();
    void startWindowManager();
    void saveScreenshot(const QString& name);
    void expectManaged(const XWindow& client, const char* what);
    void closeThroughCloseBox(const XWindow& client, const char* what);

    QTemporaryDir m_scratch;
    QString m_installed;
    QProcess m_windowManager;
    QProcess m_program;
};

void tst_Installed::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server: run under xvfb-run");
    QVERIFY2(m_scratch.isValid(), qPrintable(m_scratch.errorString()));
    for (const char* needed : {"xdotool", "xprop", "xwininfo"})
        QVERIFY2(
            !QStandardPaths::findExecutable(QString::fromLatin1(needed)).isEmpty(),
            qPrintable(
                QStringLiteral("needs %1 (packages xdotool, x11-utils)").arg(QString::fromLatin1(needed))));
    install();
    if (QTest::currentTestFailed())
        return;
    startWindowManager();
}

// `cmake --install` of the build tree this test belongs to, into a scratch prefix inside it,
// stripped as the package strips.
void tst_Installed::install()
{
    const QString cmake = qEnvironmentVariable("KELVARIN_CMAKE_COMMAND");
    const QString buildDir = qEnvironmentVariable("KELVARIN_BUILD_DIR");
    const QString prefix = qEnvironmentVariable("KELVARIN_INSTALL_PREFIX");
    const QString bindir = qEnvironmentVariable("KELVARIN_INSTALL_BINDIR");
    const QString built = qEnvironmentVariable("KELVARIN_EXECUTABLE");
    QVERIFY2(!cmake.isEmpty() && !bindir.isEmpty(),
             "KELVARIN_CMAKE_COMMAND and KELVARIN_INSTALL_BINDIR must be set");
    QVERIFY2(QFileInfo(buildDir).isDir(), "KELVARIN_BUILD_DIR must name this build tree");
    QVERIFY2(QFileInfo::exists(built), "KELVARIN_EXECUTABLE must name the built program");
    // The prefix is emptied first: it must be a folder of the build tree, never anything else.
    const QString buildPath = QDir::cleanPath(QFileInfo(buildDir).absoluteFilePath());
    QVERIFY2(
        QDir::cleanPath(QFileInfo(prefix).absoluteFilePath()).startsWith(buildPath + u'/'),
        qPrintable(
            QStringLiteral("the scratch prefix %1 lies outside the build tree %2").arg(prefix, buildPath)));
    QDir(prefix).removeRecursively();

    QStringList arguments{QStringLiteral("--install"), buildDir, QStringLiteral("--prefix"), prefix,
                          QStringLiteral("--strip")};
    const QString config = qEnvironmentVariable("KELVARIN_BUILD_CONFIG");
    if (!config.isEmpty())
        arguments << QStringLiteral("--config") << config;
    const ToolRun run = runTool(cmake, arguments, 120000);
    QVERIFY2(run.finished && run.exitCode == 0,
             qPrintable(QStringLiteral("cmake %1 failed (exit code %2):\n%3%4")
                            .arg(arguments.join(u' '))
                            .arg(run.exitCode)
                            .arg(run.out, run.err)));

    m_installed = QDir(prefix).filePath(bindir + u'/' + ProgramName);
    const QFileInfo installed(m_installed);
    QVERIFY2(installed.isFile() && installed.isExecutable(),
             qPrintable(QStringLiteral("the install rules put no program at %1; installed:\n%2")
                            .arg(m_installed, run.out)));
    QVERIFY2(installed.canonicalFilePath() != QFileInfo(built).canonicalFilePath(),
             "the installed program is the build tree's own file");
    QVERIFY2(
        installed.size() < QFileInfo(built).size(),
        qPrintable(QStringLiteral("the installed program (%1 bytes) is not smaller than the built one (%2 "
                                  "bytes): it was not stripped")
                       .arg(installed.size())
                       .arg(QFileInfo(built).size())));
}

// openbox with its stock configuration: the settings folders point into the scratch folder,
// so nothing of the user's own desktop set-up is read or written.
void tst_Installed::startWindowManager()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty(),
             "needs openbox (package openbox)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_scratch.filePath(QStringLiteral("wm-config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_scratch.filePath(QStringLiteral("wm-cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_scratch.filePath(QStringLiteral("wm-data")));
    env.remove(QStringLiteral("XDG_CONFIG_DIRS"));
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedChannels);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(m_windowManager.waitForStarted(ToolMs), qPrintable(m_windowManager.errorString()));

    // A running window manager announces itself: the root names a check window, which names
    // itself again and carries the manager's name.
    QString name;
    const QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired() && m_windowManager.state() == QProcess::Running) {
        const WindowId check = rootWindowList(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).value(0, 0);
        if (check != 0) {
            const QString self = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(check),
                                                                QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            if (windowIdsIn(self.mid(self.indexOf(u'#') + 1)).value(0, 0) == check) {
                name = tool(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), hexId(check), QStringLiteral("_NET_WM_NAME")});
                break;
            }
        }
        QTest::qWait(200);
    }
    QVERIFY2(
        m_windowManager.state() == QProcess::Running,
        qPrintable(QStringLiteral("openbox ended at once (exit code %1): is another window manager running?")
                       .arg(m_windowManager.exitCode())));
    QVERIFY2(name.contains(QStringLiteral("\"Openbox\"")),
             qPrintable(QStringLiteral("no window manager announced itself on the X server within %1 s (%2)")
                            .arg(WaitMs / 1000)
                            .arg(name.isEmpty() ? QStringLiteral("_NET_SUPPORTING_WM_CHECK not set")
                                                : name.trimmed())));
}

void tst_Installed::cleanupTestCase()
{
    for (QProcess* process : {&m_program, &m_windowManager}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

void tst_Installed::saveScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("KELVARIN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        screenshot().save(QDir(folder).filePath(name));
}

// The window manager took the window in: it lies in a frame of the manager's, a child of the root.
void tst_Installed::expectManaged(const XWindow& client, const char* what)
{
    const std::optional<XWindow> frame = frameOf(client);
    QVERIFY2(frame.has_value(),
             qPrintable(QStringLiteral("the %1 window is not in the window tree").arg(what)));
    QVERIFY2(
        frame->id != client.id,
        qPrintable(
            QStringLiteral("the %1 window is a child of the root: no window manager framed it").arg(what)));
    QVERIFY2(frame->rect.contains(client.rect),
             qPrintable(QStringLiteral("the %1 window lies outside its frame").arg(what)));
}

// A click on the close box of the window manager's title bar: the manager asks the program
// to close the window (WM_DELETE_WINDOW); nothing here closes it directly.
void tst_Installed::closeThroughCloseBox(const XWindow& client, const char* what)
{
    const std::optional<QPoint> closeBox = closeBoxOf(client);
    QVERIFY2(
        closeBox.has_value(),
        qPrintable(
            QStringLiteral("the frame of the %1 window (%2) has no close box").arg(what, describe(client))));
    click(*closeBox);
}

void tst_Installed::consultAboutAndCloseUnderWindowManager()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("runtime")));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // Nothing here opens a page; should something, no browser comes up: xdg-open finds no
    // handler registered for web addresses (an installed browser registers itself) and
    // runs $BROWSER.
    env.insert(QStringLiteral("BROWSER"), QStringLiteral("true"));
    env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    env.remove(QStringLiteral("DESKTOP_SESSION"));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("no-handlers")));
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
        env.insert(QLatin1String(name), home.filePath(QStringLiteral("no-handlers")));
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(m_installed, {});
    QVERIFY2(m_program.waitForStarted(WaitMs),
             qPrintable(m_installed + QStringLiteral(": ") + m_program.errorString()));
    const qint64 pid = m_program.processId();
    // The process runs the installed file, not the build tree's.
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath(),
             QFileInfo(m_installed).canonicalFilePath());

    // The main window comes up with the question dialog above it, both framed by openbox.
    std::optional<XWindow> main;
    std::optional<XWindow> question;
    QTRY_VERIFY2_WITH_TIMEOUT((main = windowOfSize(pid, MainSize)) &&
                                  (question = windowOfSize(pid, QuestionSize)),
                              qPrintable(QStringLiteral("after %1 s: main window %2, question dialog %3")
                                             .arg(WaitMs / 1000)
                                             .arg(describe(main), describe(question))),
                              WaitMs);
    expectManaged(*main, "main");
    expectManaged(*question, "question");
    if (QTest::currentTestFailed())
        return;
    // Only the main window has a title bar; the question dialog has none.
    QVERIFY(frameOf(*main)->rect.top() < main->rect.top());
    saveScreenshot(QStringLiteral("wm-question.png"));

    // A click into the text box; once the window manager has given the dialog the keyboard,
    // type a question and press OK.
    const QPoint questionAt = question->rect.topLeft();
    click(questionAt + QPoint(175, 178));
    QTRY_VERIFY2_WITH_TIMEOUT(activeWindow() == question->id,
                              qPrintable(QStringLiteral("the active window is %1, not the question dialog %2")
                                             .arg(hexId(activeWindow()), hexId(question->id))),
                              WaitMs);
    tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                     QStringLiteral("Will my journey be safe?")});
    click(questionAt + QPoint(177, 213));
    QTRY_VERIFY2_WITH_TIMEOUT(!windowOfSize(pid, QuestionSize), "the question dialog stayed open after OK",
                              WaitMs);
    // The window manager hands the activation back to the main window.
    QTRY_VERIFY2_WITH_TIMEOUT(activeWindow() == main->id,
                              qPrintable(QStringLiteral("the active window is %1, not the main window %2")
                                             .arg(hexId(activeWindow()), hexId(main->id))),
                              WaitMs);

    // Consult one tile. The grid is in front: these blank places of the result page show
    // tiles. A consultation brings the result page, white there.
    const QPoint client = main->rect.topLeft() + QPoint(0, MainSize.height() - 530);
    const QList<QPoint> blankOfResultPage = {client + QPoint(20, 425),  client + QPoint(500, 268),
                                             client + QPoint(265, 268), client + QPoint(10, 470),
                                             client + QPoint(515, 360), client + QPoint(300, 440)};
    const auto resultPageShown = [&blankOfResultPage](bool expected) {
        const QImage shot = screenshot();
        return std::all_of(blankOfResultPage.begin(), blankOfResultPage.end(), [&](const QPoint& point) {
            return (shot.pixelColor(point) == QColor(Qt::white)) == expected;
        });
    };
    QVERIFY2(resultPageShown(false), "the result page shows before any tile was clicked");
    const int row = 4;
    const int column = 9;
    click(client + QPoint(2 + 35 * column + 17, 1 + 35 * row + 17));
    QTRY_VERIFY2_WITH_TIMEOUT(resultPageShown(true),
                              "the result page did not come up after a tile was clicked", WaitMs);
    saveScreenshot(QStringLiteral("wm-result.png"));

    // Help, About Software, by the menus' access keys: the About dialog opens, framed.
    key(QStringLiteral("alt+h"));
    QTRY_VERIFY2_WITH_TIMEOUT(hasPopup(pid), "Alt+H opened no Help menu", WaitMs);
    key(QStringLiteral("a"));
    std::optional<XWindow> about;
    QTRY_VERIFY2_WITH_TIMEOUT((about = windowOfSize(pid, AboutSize)).has_value(),
                              "About Software opened no About dialog", WaitMs);
    expectManaged(*about, "About");
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(activeWindow() == about->id,
                              qPrintable(QStringLiteral("the active window is %1, not the About dialog %2")
                                             .arg(hexId(activeWindow()), hexId(about->id))),
                              WaitMs);
    saveScreenshot(QStringLiteral("wm-about.png"));

    // Closed by the window manager's close box, the About dialog goes and the window
    // manager activates the main window again.
    closeThroughCloseBox(*about, "About");
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(!windowOfSize(pid, AboutSize),
                              "the About dialog stayed open after its close box", WaitMs);
    // A question has been accepted, so that activation opens nothing: no question dialog
    // while the activation arrives and for a while after; then the keyboard reaches the main
    // window (its Help menu opens), which the program handles after the activation, and
    // still no question dialog.
    const char* const reopened =
        "the question dialog opened again when the main window was activated after About closed";
    const QDeadlineTimer activation(WaitMs);
    while (activeWindow() != main->id && !activation.hasExpired()) {
        QVERIFY2(!windowOfSize(pid, QuestionSize), reopened);
        QTest::qWait(100);
    }
    QVERIFY2(activeWindow() == main->id,
             qPrintable(QStringLiteral("after About closed the active window is %1, not the main window %2")
                            .arg(hexId(activeWindow()), hexId(main->id))));
    const QDeadlineTimer quiet(2000);
    while (!quiet.hasExpired()) {
        QVERIFY2(!windowOfSize(pid, QuestionSize), reopened);
        QTest::qWait(100);
    }
    key(QStringLiteral("alt+h"));
    QTRY_VERIFY2_WITH_TIMEOUT(
        hasPopup(pid), "after About closed, Alt+H opened no Help menu: the main window has no keyboard",
        WaitMs);
    QVERIFY2(!windowOfSize(pid, QuestionSize), reopened);
    key(QStringLiteral("Escape"));
    QTRY_VERIFY2_WITH_TIMEOUT(!hasPopup(pid), "Escape left the Help menu open", WaitMs);

    // Closing the main window by its close box hands over to the refer-a-friend window.
    closeThroughCloseBox(*main, "main");
    if (QTest::currentTestFailed())
        return;
    std::optional<XWindow> referral;
    QTRY_VERIFY2_WITH_TIMEOUT((referral = windowOfSize(pid, ReferralSize)).has_value(),
                              "closing the main window by its close box showed no refer-a-friend window",
                              WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(!windowOfSize(pid, MainSize), "the main window stayed open after its close box",
                              WaitMs);
    QCOMPARE(m_program.state(), QProcess::Running);
    expectManaged(*referral, "refer-a-friend");
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(
        netWmState(referral->id).contains(QStringLiteral("_NET_WM_STATE_ABOVE")),
        qPrintable(QStringLiteral("the refer-a-friend window's _NET_WM_STATE is [%1], without "
                                  "_NET_WM_STATE_ABOVE")
                       .arg(netWmState(referral->id).join(u' '))),
        WaitMs);

    // Kept above: another program's ordinary window, covering the whole screen and raised
    // after it, shows around the refer-a-friend window but not over it.
    const QColor otherColour(255, 0, 255);
    PlainWindow other(otherColour);
    other.setTitle(QStringLiteral("Another program"));
    other.setGeometry(QGuiApplication::primaryScreen()->geometry());
    other.show();
    other.raise();
    const WindowId otherId = static_cast<WindowId>(other.winId());
    std::optional<XWindow> otherInfo;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (otherInfo = windowInfo(otherId)) && otherInfo->viewable &&
            rootWindowList(QStringLiteral("_NET_CLIENT_LIST_STACKING")).contains(otherId),
        "the other window was not mapped and managed", WaitMs);
    other.raise();
    const std::optional<XWindow> referralFrame = frameOf(*referral);
    QVERIFY(referralFrame.has_value());
    const QList<QPoint> blankOfReferral = {referral->rect.topLeft() + QPoint(300, 195),
                                           referral->rect.topLeft() + QPoint(440, 25),
                                           referral->rect.topLeft() + QPoint(20, 200)};
    for (const QPoint& point : blankOfReferral)
        QVERIFY2(otherInfo->rect.contains(point),
                 "the other window does not cover the refer-a-friend window");
    // A place of the other window that the refer-a-friend window leaves free.
    const QRect inset = otherInfo->rect.adjusted(5, 5, -5, -5);
    const QList<QPoint> corners = {inset.topLeft(), inset.topRight(), inset.bottomLeft(),
                                   inset.bottomRight()};
    const auto free = std::find_if(corners.begin(), corners.end(), [&](const QPoint& corner) {
        return !referralFrame->rect.contains(corner);
    });
    QVERIFY2(free != corners.end(), "the refer-a-friend window covers the whole of the other window");
    const QPoint outside = *free;
    QTRY_VERIFY2_WITH_TIMEOUT(screenPixel(outside) == otherColour, "the other window was never drawn",
                              WaitMs);
    const QList<WindowId> stacking = rootWindowList(QStringLiteral("_NET_CLIENT_LIST_STACKING"));
    QVERIFY2(stacking.indexOf(referral->id) > stacking.indexOf(otherId),
             qPrintable(QStringLiteral(
                            "the window manager stacks the refer-a-friend window %1 below the other window "
                            "%2: %3")
                            .arg(hexId(referral->id), hexId(otherId), hexIds(stacking))));
    saveScreenshot(QStringLiteral("wm-referral-above.png"));
    const QImage shot = screenshot();
    for (const QPoint& point : blankOfReferral)
        QVERIFY2(shot.pixelColor(point) == QColor(Qt::white),
                 qPrintable(QStringLiteral("at %1,%2 the screen shows %3, not the refer-a-friend window")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(shot.pixelColor(point).name())));
    other.hide();

    // Its close box ends the program, cleanly.
    closeThroughCloseBox(*referral, "refer-a-friend");
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_program.waitForFinished(WaitMs),
             "the program still runs after the refer-a-friend window's close box was clicked");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY2(m_windowManager.state() == QProcess::Running, "openbox ended during the run");
}

QTEST_MAIN(tst_Installed)
#include "tst_installed.moc"
