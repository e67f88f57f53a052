// End-to-end: starts the real qz-kelvarin under an X server (ctest runs this binary
// under xvfb-run) and drives it with xdotool, as a person at the screen would.

#include "shell/ProgramInfo.h"
#include "shell/SettingsStore.h"
#include "shell/SiteConfig.h"
#include "tests/XDriver.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <csignal>
#include <functional>

using namespace XDriver;

namespace {

const QString MainTitle = QStringLiteral("^QZ Kelvarin v1\\.0$");
const QString MessageTitle = QStringLiteral("^QZ Kelvarin$");

// The size of the window that has the keyboard (X's input focus).
QSize focusedWindowSize()
{
    const std::optional<Window> focused = windowById(xdotool({"getwindowfocus"}));
    return focused ? focused->rect.size() : QSize();
}

// How many menus of the program are open: its visible windows that no window manager would
// frame (override-redirect), as a menu's.
int openMenus(qint64 pid)
{
    int menus = 0;
    const QString ids = xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        if (runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
                .out.contains(QLatin1String("Override Redirect State: yes")))
            ++menus;
    }
    return menus;
}

// libfaketime (Debian package faketime), which makes a program see another date without a
// line of its own for it: the program keeps no test-only way to change its clock.
QString fakeTimeLibrary()
{
    QStringList folders = {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64")};
    for (const QString& sub : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders.append(QStringLiteral("/usr/lib/") + sub);
    for (const QString& folder : folders) {
        const QString library = folder + QStringLiteral("/faketime/libfaketime.so.1");
        if (QFileInfo::exists(library))
            return library;
    }
    return QString();
}

// The visible message boxes' window ids.
QStringList messageWindows()
{
    return xdotool({"search", "--onlyvisible", "--name", MessageTitle}).split(u'\n', Qt::SkipEmptyParts);
}

void pressKeyIn(const QString& windowId, const QString& key)
{
    xdotool({"windowfocus", "--sync", windowId});
    xdotool({"key", key});
}

} // namespace

class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void consultationCycleAndExit();
    void keyboardOnlyConsultation();
    void tilesOnScreen_data();
    void tilesOnScreen();
    void secondInstanceIsRefused();
    void killedInstanceDoesNotBlockTheNext();
    void reminderAcrossTheDays_data();
    void reminderAcrossTheDays();

private:
    // Starts the program; `adjust` changes its environment first.
    QProcess* start(const std::function<void(QProcessEnvironment&)>& adjust = {});
    QString settingsFile() const;
    void saveScreenshot(const QString& name);
    QStringList openedAddresses() const;

    QString m_executable;
    std::unique_ptr<QTemporaryDir> m_home;
    QList<QProcess*> m_processes;
};

void tst_EndToEnd::initTestCase()
{
    m_executable = qEnvironmentVariable("KELVARIN_EXECUTABLE");
    QVERIFY2(QFileInfo::exists(m_executable), "KELVARIN_EXECUTABLE must name the built program");
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server: run under xvfb-run");
    QVERIFY2(!xdotool({"version"}).isEmpty(), "needs xdotool");
    // xdotool types a character missing from the keyboard map by mapping it to a spare key
    // for a moment; a program busy elsewhere may read that key after the map has changed
    // back and lose the character. Put the one non-ASCII letter the tests type on a spare
    // key for good, before any program reads the map.
    QProcess xmodmap;
    xmodmap.start(QStringLiteral("xmodmap"), {QStringLiteral("-pke")});
    QVERIFY2(xmodmap.waitForFinished(10000) && xmodmap.exitCode() == 0, "needs xmodmap (x11-xserver-utils)");
    QString spare;
    for (const QString& line : QString::fromLatin1(xmodmap.readAllStandardOutput()).split(u'\n')) {
        const QStringList parts = line.split(u'=');
        if (parts.size() == 2 && parts[0].startsWith(QStringLiteral("keycode")) &&
            parts[1].trimmed().isEmpty())
            spare = parts[0].trimmed();
    }
    QVERIFY2(!spare.isEmpty(), "no spare key in the X server's keyboard map");
    QVERIFY(QProcess::execute(QStringLiteral("xmodmap"),
                              {QStringLiteral("-e"), spare + QStringLiteral(" = ediaeresis Ediaeresis")}) ==
            0);
}

void tst_EndToEnd::init()
{
    // Every case gets its own runtime folder (the instance lock), settings and browser.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    QDir(m_home->path()).mkpath("runtime");
    QFile::setPermissions(m_home->filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(m_home->path()).mkpath("config");
    QDir(m_home->path()).mkpath("no-handlers");
    QFile browser(m_home->filePath("browser.sh"));
    QVERIFY(browser.open(QIODevice::WriteOnly));
    browser.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened.txt\"\n");
    browser.close();
    browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", m_home->filePath("config").toLocal8Bit());
}

void tst_EndToEnd::cleanup()
{
    for (QProcess* process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
        delete process;
    }
    m_processes.clear();
    m_home.reset();
}

QProcess* tst_EndToEnd::start(const std::function<void(QProcessEnvironment&)>& adjust)
{
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_RUNTIME_DIR", m_home->filePath("runtime"));
    env.insert("XDG_CONFIG_HOME", m_home->filePath("config"));
    env.insert("BROWSER", m_home->filePath("browser.sh"));
    // No desktop environment: xdg-open's generic way. That way first opens an address with
    // the desktop entry registered for its scheme (an installed browser registers itself for
    // x-scheme-handler/http), and only without one with $BROWSER: the program sees data and
    // configuration folders that register no handler.
    env.remove("XDG_CURRENT_DESKTOP");
    env.remove("DESKTOP_SESSION");
    env.insert("XDG_DATA_HOME", m_home->filePath("no-handlers"));
    env.insert("XDG_DATA_DIRS", m_home->filePath("no-handlers"));
    env.insert("XDG_CONFIG_DIRS", m_home->filePath("no-handlers"));
    if (adjust)
        adjust(env);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(m_executable, {});
    m_processes.append(process);
    return process;
}

QString tst_EndToEnd::settingsFile() const
{
    return m_home->filePath("config/") + ProgramInfo::organization() + QStringLiteral("/qz-kelvarin.conf");
}

QStringList tst_EndToEnd::openedAddresses() const
{
    QFile file(m_home->filePath("opened.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void tst_EndToEnd::saveScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("KELVARIN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
}

void tst_EndToEnd::consultationCycleAndExit()
{
    QProcess* program = start();

    // The main window comes up with the question dialog above it.
    std::optional<Window> main;
    std::optional<Window> question;
    QTRY_VERIFY_WITH_TIMEOUT((main = windowOfSize(MainTitle, QSize(530, 548))) &&
                                 (question = windowOfSize(MainTitle, QSize(350, 240))),
                             15000);
    saveScreenshot("question.png");

    // Type a question and press OK.
    click(question->rect.topLeft() + QPoint(170, 178));
    typeText(QStringLiteral("Will my journey be safe?"));
    click(question->rect.topLeft() + QPoint(177, 213));
    QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(MainTitle, QSize(350, 240)), 10000);

    // The grid is in front: its tiles are not white. A click on the centre tile brings
    // the result page, whose background is.
    const QPoint client = main->rect.topLeft() + QPoint(0, 548 - 530);
    const QPoint blankOfResultPage = client + QPoint(20, 425);
    QVERIFY(screenPixel(blankOfResultPage) != QColor(Qt::white));
    click(client + QPoint(2 + 35 * 7 + 17, 1 + 35 * 7 + 17));
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel(blankOfResultPage), QColor(Qt::white), 10000);
    saveScreenshot("result.png");

    // File, Exit, once the menu is on the screen: the refer-a-friend window takes over, on
    // top of everything.
    click(main->rect.topLeft() + QPoint(18, 8));
    QTRY_VERIFY2_WITH_TIMEOUT(openMenus(program->processId()) == 1, "the File menu did not open within 10 s",
                              10000);
    click(main->rect.topLeft() + QPoint(30, 18 + 12));
    std::optional<Window> referral;
    QTRY_VERIFY2_WITH_TIMEOUT((referral = windowOfSize(MainTitle, QSize(741, 315))).has_value(),
                              "File, Exit brought no refer-a-friend window within 10 s", 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(MainTitle, QSize(530, 548)), 10000);
    QCOMPARE(program->state(), QProcess::Running);
    saveScreenshot("referral.png");

    // A referral with awkward values reaches the browser with every field intact.
    const QPoint form = referral->rect.topLeft();
    const QList<QPair<QPoint, QString>> typed = {
        {QPoint(120, 249), QStringLiteral("Zoë #1 & co")},           // txtName
        {QPoint(360, 249), QStringLiteral("ann+news@mail.example")}, // txtEmail
        {QPoint(120, 273), QStringLiteral("Ann & Bob=friends?")},    // txtFriendName
        {QPoint(360, 273), QStringLiteral("bob@mail.example")},      // txtFriendEmail
    };
    for (const auto& [where, text] : typed) {
        click(form + where);
        typeText(text);
    }
    click(form + QPoint(248, 297)); // cmdSubmit
    QTRY_VERIFY_WITH_TIMEOUT(!openedAddresses().isEmpty(), 10000);
    const QUrl sent(openedAddresses().last(), QUrl::StrictMode);
    QVERIFY2(sent.isValid(), qPrintable(openedAddresses().last()));
    QVERIFY(sent.path().endsWith(QStringLiteral("/qzms-refer-a-friend.php")));
    const QUrlQuery query(sent);
    QCOMPARE(query.queryItems().size(), 6);
    QCOMPARE(query.queryItemValue("taf1", QUrl::FullyDecoded), typed[0].second);
    QCOMPARE(query.queryItemValue("taf2", QUrl::FullyDecoded), typed[1].second);
    QCOMPARE(query.queryItemValue("taf3", QUrl::FullyDecoded), QStringLiteral("Your Message\r\n"));
    QCOMPARE(query.queryItemValue("taf4", QUrl::FullyDecoded), typed[2].second);
    QCOMPARE(query.queryItemValue("taf5", QUrl::FullyDecoded), typed[3].second);
    QCOMPARE(program->state(), QProcess::Running);

    // Its Exit button ends the program cleanly.
    click(referral->rect.topLeft() + QPoint(441, 196));
    QVERIFY(program->waitForFinished(10000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

void tst_EndToEnd::keyboardOnlyConsultation()
{
    QProcess* program = start();
    std::optional<Window> main;
    QTRY_VERIFY_WITH_TIMEOUT(
        (main = windowOfSize(MainTitle, QSize(530, 548))) && windowOfSize(MainTitle, QSize(350, 240)), 15000);

    // Once the question dialog has the keyboard, the question box the focus in it: type,
    // Tab to OK, Enter.
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindowSize(), QSize(350, 240), 10000);
    typeText(QStringLiteral("Will it rain?"));
    xdotool({"key", "--delay", "100", "Tab", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(MainTitle, QSize(350, 240)), 10000);

    // Once the main window has the keyboard again: Tab into the grid, two tiles right and
    // one down, Enter: the result page comes up.
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindowSize(), QSize(530, 548), 10000);
    const QPoint client = main->rect.topLeft() + QPoint(0, 548 - 530);
    const QPoint blankOfResultPage = client + QPoint(20, 425);
    QVERIFY(screenPixel(blankOfResultPage) != QColor(Qt::white));
    xdotool({"key", "--delay", "100", "Tab", "Right", "Right", "Down", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel(blankOfResultPage), QColor(Qt::white), 10000);

    // File, Exit by access keys; the refer-a-friend window's Alt+X ends the program.
    xdotool({"key", "--delay", "300", "alt+f", "x"});
    QTRY_VERIFY_WITH_TIMEOUT(windowOfSize(MainTitle, QSize(741, 315)).has_value(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!windowOfSize(MainTitle, QSize(530, 548)), 10000);
    // With no window manager nothing hands the new window the keyboard: do what one would.
    const QString referral = xdotool({"search", "--onlyvisible", "--name", MainTitle}).split(u'\n').first();
    pressKeyIn(referral, QStringLiteral("alt+x"));
    QVERIFY(program->waitForFinished(10000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

void tst_EndToEnd::tilesOnScreen_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    // The tiles made at twice the size, decoded after the first frame and then shown.
    QTest::newRow("2x") << 2;
}

// The grid as the screen shows it: a tile on screen has exactly the pixels of its
// committed JPEG file (at 2x, of its @2x file), as Qt's reader decodes it.
void tst_EndToEnd::tilesOnScreen()
{
    QFETCH(int, scale);
    const QDir assets(qEnvironmentVariable("KELVARIN_SOURCE_DIR") + QStringLiteral("/assets/tiles"));
    QVERIFY2(assets.exists(), "KELVARIN_SOURCE_DIR must name the source tree (ctest sets it)");
    QProcess* program = start([scale](QProcessEnvironment& env) {
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    });
    std::optional<Window> main;
    std::optional<Window> question;
    QTRY_VERIFY_WITH_TIMEOUT((main = windowOfSize(MainTitle, QSize(530, 548) * scale)) &&
                                 (question = windowOfSize(MainTitle, QSize(350, 240) * scale)),
                             15000);

    // The first tile wholly on the screen and clear of the question dialog.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint grid = main->rect.topLeft() + QPoint(2, 548 - 530 + 1) * scale;
    const int side = 35 * scale;
    int cell = 0;
    QRect tile;
    for (; cell < 225; ++cell) {
        tile = QRect(grid + QPoint(cell % 15, cell / 15) * side, QSize(side, side));
        if (screen.contains(tile) && !question->rect.intersects(tile))
            break;
    }
    QVERIFY2(cell < 225, "no tile is on the screen");
    const QString file =
        QStringLiteral("tile-%1%2.jpg").arg(cell, 3, 10, QLatin1Char('0')).arg(scale == 2 ? "@2x" : "");
    QImage expected = QImage(assets.filePath(file)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(expected.size(), QSize(side, side));
    expected.setDevicePixelRatio(1); // compared pixel for pixel with the screen's

    const auto shown = [&] {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(tile).convertToFormat(
            QImage::Format_RGB32);
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(), expected, 10000);

    program->kill();
    program->waitForFinished(5000);
}

void tst_EndToEnd::secondInstanceIsRefused()
{
    QProcess* first = start();
    QTRY_VERIFY_WITH_TIMEOUT(windowOfSize(MainTitle, QSize(350, 240)).has_value(), 15000);
    QTRY_VERIFY(QFileInfo::exists(settingsFile()));
    const QByteArray settingsBefore = [this] {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    QProcess* second = start();
    std::optional<Window> message;
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows(MessageTitle).isEmpty(), 15000);
    message = visibleWindows(MessageTitle).first();
    saveScreenshot("already-running.png");
    // Only the message: the second start shows no window of its own.
    QCOMPARE(visibleWindows(MainTitle).size(), 2);

    const QString id = xdotool({"search", "--onlyvisible", "--name", MessageTitle}).split(u'\n').first();
    xdotool({"windowfocus", "--sync", id});
    xdotool({"key", "Return"});
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);

    // The first instance is untouched and nothing was stored by the second.
    QTest::qWait(300);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(visibleWindows(MainTitle).size(), 2);
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), settingsBefore);
}

void tst_EndToEnd::killedInstanceDoesNotBlockTheNext()
{
    QProcess* first = start();
    QTRY_VERIFY_WITH_TIMEOUT(windowOfSize(MainTitle, QSize(530, 548)).has_value(), 15000);
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    QTRY_VERIFY(visibleWindows(MainTitle).isEmpty());

    QProcess* next = start();
    QTRY_VERIFY_WITH_TIMEOUT(windowOfSize(MainTitle, QSize(530, 548)).has_value(), 15000);
    QVERIFY(visibleWindows(MessageTitle).isEmpty());
    QCOMPARE(next->state(), QProcess::Running);
}

void tst_EndToEnd::reminderAcrossTheDays_data()
{
    // The program runs on 2026-03-10 (libfaketime), whatever the machine's date: the stored
    // dates and the expected ones are fixed, and no run can straddle midnight.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("answer"); // the key pressed in the reminder, none when quiet
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QStringList>("opened");

    // up to 14 days either way: quiet, nothing stored
    QTest::newRow("14 days ago: quiet") << "2026-02-24"
                                        << "" << true << "2026-02-24" << QStringList();
    QTest::newRow("14 days ahead: quiet") << "2026-03-24"
                                          << "" << true << "2026-03-24" << QStringList();
    // reminded; No (Alt+N) stores today and opens nothing
    QTest::newRow("15 days ago: No") << "2026-02-23"
                                     << "alt+n" << true << "2026-03-10" << QStringList();
    QTest::newRow("15 days ahead: No") << "2026-03-25"
                                       << "alt+n" << true << "2026-03-10" << QStringList();
    // Yes is the default button (Return): the download page opens
    const QString download = QStringLiteral("http://") + SiteConfig::productHostName() +
                             QStringLiteral("/download-qz-free-kelvarin.html");
    QTest::newRow("20 days ago: Yes") << "2026-02-18"
                                      << "Return" << true << "2026-03-10" << QStringList{download};
    // no browser on the machine: a message says so before the main window comes
    QTest::newRow("20 days ago: Yes, no browser") << "2026-02-18"
                                                  << "Return" << false << "2026-03-10" << QStringList();
}

void tst_EndToEnd::reminderAcrossTheDays()
{
    QFETCH(QString, stored);
    QFETCH(QString, answer);
    QFETCH(bool, browserStarts);
    QFETCH(QString, storedAfter);
    QFETCH(QStringList, opened);

    const QString fakeTime = fakeTimeLibrary();
    QVERIFY2(!fakeTime.isEmpty(), "needs libfaketime (apt-get install faketime)");
    {
        SettingsStore store = SettingsStore::atFile(settingsFile());
        QVERIFY(store.writeSetting(QStringLiteral("Duration"), stored));
    }
    QVERIFY(QDir(m_home->path()).mkpath("empty-path"));
    const QString emptyPath = m_home->filePath("empty-path");

    start([&](QProcessEnvironment& env) {
        env.insert("LD_PRELOAD", fakeTime);
        // A program built with AddressSanitizer wants its runtime first among the preloaded
        // libraries; libfaketime only stands in for the clock calls, so let it go first.
        const QString asan = env.value("ASAN_OPTIONS");
        env.insert("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + u':') + "verify_asan_link_order=0");
        // Noon of the fixed day, the clock running on from there; timers keep the real clock.
        env.insert("FAKETIME", "@2026-03-10 12:00:00");
        env.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        env.insert("NO_FAKE_STAT", "1");
        if (!browserStarts) {
            // Neither xdg-open nor any browser to be found.
            env.insert("PATH", emptyPath);
            env.remove("BROWSER");
            env.remove("DEFAULT_BROWSER");
        }
    });

    if (!answer.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!messageWindows().isEmpty(), 15000);
        // The main window waits for the answer.
        QVERIFY(visibleWindows(MainTitle).isEmpty());
        saveScreenshot("reminder.png");
        const QString reminder = messageWindows().first();
        pressKeyIn(reminder, answer);
        if (!browserStarts) {
            // Another box comes instead of the page, and the main window still waits for it.
            QTRY_VERIFY_WITH_TIMEOUT(!messageWindows().isEmpty() && messageWindows().first() != reminder,
                                     15000);
            QVERIFY(visibleWindows(MainTitle).isEmpty());
            saveScreenshot("no-browser.png");
            pressKeyIn(messageWindows().first(), "Return");
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(windowOfSize(MainTitle, QSize(530, 548)).has_value(), 15000);
    QVERIFY(messageWindows().isEmpty());

    if (!opened.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(!openedAddresses().isEmpty(), 10000);
    else
        QTest::qWait(1000); // a browser started by mistake would have written by now
    QCOMPARE(openedAddresses(), opened);
    SettingsStore store = SettingsStore::atFile(settingsFile());
    QCOMPARE(store.readSetting(QStringLiteral("Duration")), storedAfter);
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_e2e.moc"
