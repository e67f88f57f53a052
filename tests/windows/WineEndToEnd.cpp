// End-to-end under Wine: qz-kelvarin.exe, the Windows build, started with wine on the X server
// in $DISPLAY (ctest runs this under xvfb-run) with openbox managing its windows, driven with
// xdotool as a person at the screen would, and its registry read back with Wine's reg.exe.
//
// Each case runs in a Wine prefix of its own, copied from the template prefix that ctest's
// wine_prefix made. Web pages reach a browser stand-in: a Windows program opens them through
// the shell, which under Wine runs winebrowser, which runs xdg-open; the xdg-open first on the
// PATH here is a script that writes the address to a file.
//
// With KELVARIN_SCREENSHOT_DIR set, the cases save screenshots there (docs/screenshots/windows-*).

#include "tests/XDriver.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>

using namespace XDriver;

namespace {

// Wine starts its own services with the first program of a prefix: give it time on a busy machine.
constexpr int kStartMs = 90000;
constexpr int kWaitMs = 20000;
constexpr int kToolMs = 60000;

const QString kMainTitle = QStringLiteral("^QZ Kelvarin v1\\.0$");
// The dialogs' titles are translated ("QZ Kelvarin संस्करण 1.0"); the program's name is not.
const QString kAnyTitle = QStringLiteral("^QZ Kelvarin");
const QString kMessageTitle = QStringLiteral("^QZ Kelvarin$");
// The main window: a 530 x 530 client under a menu bar, whose height follows the menu font
// (18 pixels with Tahoma, more with Devanagari).
constexpr int kClientSide = 530;
const QSize kQuestionSize(350, 240);
const QSize kAboutSize(367, 226);
const QSize kReferralSize(741, 315);

// Runs a program of this machine and gives its standard output, trimmed.
QString tool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {},
             int* exitCode = nullptr)
{
    const XDriver::ToolRun run = XDriver::runTool(program, arguments, kToolMs, env);
    if (exitCode)
        *exitCode = run.exitCode;
    return run.out.trimmed();
}

std::optional<Window> mainWindow()
{
    for (const Window& window : visibleWindows(kMainTitle))
        if (window.rect.width() == kClientSide && window.rect.height() > kClientSide + 10 &&
            window.rect.height() < kClientSide + 40)
            return window;
    return std::nullopt;
}

// What is on the screen, for a failure message.
QString describeWindows()
{
    QStringList found;
    for (const Window& window : visibleWindows(kAnyTitle))
        found.append(QStringLiteral("%1 %2x%3+%4+%5")
                         .arg(window.id)
                         .arg(window.rect.width())
                         .arg(window.rect.height())
                         .arg(window.rect.x())
                         .arg(window.rect.y()));
    return QStringLiteral("windows of the program: ") +
           (found.isEmpty() ? QStringLiteral("none") : found.join(", "));
}

// Enters text into the focused text box: typed, or pasted through the clipboard when it holds
// a letter that is not on the keyboard, which xdotool cannot type into a Wine window (Wine
// reads the keyboard's map once, at start).
void enterText(const QString& text)
{
    const bool typeable = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x7F; });
    if (typeable) {
        typeText(text, 40);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    QTest::qWait(300);
    xdotool({"key", "ctrl+v"});
    // Wine asks this program for the clipboard's text: the event loop must run to answer.
    QTest::qWait(1500);
}

void keysIn(const Window& window, const QStringList& keys)
{
    xdotool({"windowactivate", "--sync", window.id});
    xdotool(QStringList{"key", "--delay", "200"} + keys);
}

// How a part of the screen differs from the committed card of a verse as the result page
// shows it (stretched to the label's size with Qt's smooth scaling); empty when it shows it.
// This machine's Qt decodes and stretches the file, the program's its own copy: a few levels
// of difference are allowed per pixel, and a few pixels beyond them, where two builds of the
// JPEG decoder and the scaling may round apart. A card missing (white) differs from card 4
// in 22 326 of the 46 168 pixels, and another verse's in its lettering.
QString differenceFromCard(const QRect& onScreen, int verse)
{
    const QString file =
        qEnvironmentVariable("KELVARIN_SOURCE_DIR") + QStringLiteral("/assets/cards/verse-%1.jpg").arg(verse);
    const QImage card = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (card.isNull())
        return file + QStringLiteral(" does not read");
    const QImage expected = card.scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = screenshot().copy(onScreen).convertToFormat(QImage::Format_RGB32);
    qsizetype differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = expected.pixel(x, y);
            const QRgb b = shown.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > 6 || qAbs(qGreen(a) - qGreen(b)) > 6 ||
                qAbs(qBlue(a) - qBlue(b)) > 6)
                ++differing;
        }
    if (differing <= 100)
        return {};
    // Both pictures stay for a look at what differs.
    const QString shownFile = QDir::temp().filePath(QStringLiteral("wine-e2e-card-shown.png"));
    const QString expectedFile = QDir::temp().filePath(QStringLiteral("wine-e2e-card-expected.png"));
    shown.save(shownFile);
    expected.save(expectedFile);
    return QStringLiteral("%1 of the card's pixels differ from %2 (%3 against %4)")
        .arg(differing)
        .arg(file, shownFile, expectedFile);
}

// The value names and texts of one registry key, read from the file that reg.exe exports
// (UTF-16 text): a line "name"="text" per value, with \\ and \" escaped.
QMap<QString, QString> exportedValues(const QByteArray& file, const QString& keyPath)
{
    QMap<QString, QString> values;
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(file.constData()), file.size() / 2);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool inKey = false;
    static const QRegularExpression valueLine(
        QStringLiteral(R"re(^"((?:[^"\\]|\\.)*)"="((?:[^"\\]|\\.)*)"$)re"));
    for (QString line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            inKey = line == u'[' + keyPath + u']';
            continue;
        }
        const QRegularExpressionMatch match = valueLine.match(line);
        if (inKey && match.hasMatch()) {
            auto unescape = [](QString s) {
                return s.replace(QStringLiteral("\\\""), QStringLiteral("\""))
                    .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            };
            values.insert(unescape(match.captured(1)), unescape(match.captured(2)));
        }
    }
    return values;
}

// Each code of the text moved up by 17, as the program stores names and values.
QString shiftedBy17(const QString& text)
{
    QString shifted;
    for (const QChar c : text)
        shifted.append(QChar(c.unicode() + 17));
    return shifted;
}

} // namespace

class TestWine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void consultationWindowsAndExit();
    void secondStartIsRefused();
    void killedInstanceDoesNotBlockTheNext();
    void resultInHindi();
    void installerInstallsAndUninstalls();

private:
    QProcessEnvironment wineEnvironment() const;
    // Starts a Windows program (the built one unless named) under wine.
    QProcess* startWine(const QStringList& arguments,
                        const std::function<void(QProcessEnvironment&)>& adjust = {});
    QProcess* startProgram(const std::function<void(QProcessEnvironment&)>& adjust = {})
    {
        return startWine({m_executable}, adjust);
    }
    // Runs a Windows program to its end; its exit code, -1 when it did not end in time.
    int runWine(const QStringList& arguments, QString* output = nullptr, int timeoutMs = kToolMs,
                QString* errors = nullptr);
    // Waits for the main window and the question dialog above it.
    std::optional<Window> waitForMainAndQuestion();
    void answerQuestion(const Window& main, const QString& question);
    QPoint clientOf(const Window& main) const
    {
        return main.rect.topLeft() + QPoint(0, main.rect.height() - kClientSide);
    }
    QStringList openedAddresses() const;
    // Saves the screen, or the part that shows the given window.
    void saveScreenshot(const QString& name, const std::optional<Window>& window = std::nullopt);

    QString m_executable;
    QString m_template;
    QProcess m_windowManager;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QList<QProcess*> m_processes;
};

void TestWine::initTestCase()
{
    m_executable = qEnvironmentVariable("KELVARIN_EXECUTABLE");
    m_template = qEnvironmentVariable("KELVARIN_WINE_TEMPLATE");
    QVERIFY2(QFileInfo(m_executable).isFile(), "KELVARIN_EXECUTABLE must name the built qz-kelvarin.exe");
    QVERIFY2(QFileInfo(m_template + QStringLiteral("/system.reg")).isFile(),
             "KELVARIN_WINE_TEMPLATE must name the Wine prefix that ctest's wine_prefix makes");
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server: run under xvfb-run");
    for (const char* program : {"wine", "wineserver", "xdotool", "xprop", "xwininfo", "openbox", "php"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(),
                 qPrintable(QStringLiteral("needs %1 (./dev.sh windows installs it)").arg(program)));

    // openbox with its stock configuration, reading and writing nothing of the user's own.
    QVERIFY(QDir().mkpath(QDir::tempPath()));
    static QTemporaryDir windowManagerHome;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), windowManagerHome.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), windowManagerHome.filePath(QStringLiteral("cache")));
    env.remove(QStringLiteral("XDG_CONFIG_DIRS"));
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(m_windowManager.waitForStarted(kToolMs), qPrintable(m_windowManager.errorString()));
    // A running window manager names its check window on the root window.
    QTRY_VERIFY2_WITH_TIMEOUT(tool(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"})
                                  .contains(QStringLiteral("window id")),
                              "openbox did not start", kWaitMs);
}

void TestWine::cleanupTestCase()
{
    m_windowManager.terminate();
    if (!m_windowManager.waitForFinished(5000))
        m_windowManager.kill();
}

void TestWine::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    int status = 0;
    tool(QStringLiteral("cp"), {"-a", m_template, m_scratch->filePath(QStringLiteral("prefix"))}, {},
         &status);
    QVERIFY2(status == 0, "could not copy the Wine prefix");

    // The browser stand-in.
    QVERIFY(QDir(m_scratch->path()).mkpath(QStringLiteral("bin")));
    QFile browser(m_scratch->filePath(QStringLiteral("bin/xdg-open")));
    QVERIFY(browser.open(QIODevice::WriteOnly));
    browser.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" +
                  QFile::encodeName(m_scratch->filePath("opened.txt")) + "\"\n");
    browser.close();
    QVERIFY(browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestWine::cleanup()
{
    for (QProcess* process : std::as_const(m_processes)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
        delete process;
    }
    m_processes.clear();
    QProcess::execute(
        QStringLiteral("sh"),
        {"-c", QStringLiteral("WINEPREFIX='%1' wineserver --kill").arg(m_scratch->filePath("prefix"))});
    m_scratch.reset();
}

QProcessEnvironment TestWine::wineEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), m_scratch->filePath(QStringLiteral("prefix")));
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml,winemenubuilder.exe=d"));
    env.insert(QStringLiteral("PATH"), m_scratch->filePath(QStringLiteral("bin")) + u':' + env.value("PATH"));
    // The Windows program picks its own platform: not the xcb this driver runs on.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("BROWSER"));
    // Wine takes the display language from the host's locale: those make-wine-prefix.sh made.
    env.insert(QStringLiteral("LOCPATH"), m_template + QStringLiteral("-locales"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    return env;
}

QProcess* TestWine::startWine(const QStringList& arguments,
                              const std::function<void(QProcessEnvironment&)>& adjust)
{
    auto* process = new QProcess;
    QProcessEnvironment env = wineEnvironment();
    if (adjust)
        adjust(env);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QStringLiteral("wine"), arguments);
    m_processes.append(process);
    return process;
}

int TestWine::runWine(const QStringList& arguments, QString* output, int timeoutMs, QString* errors)
{
    QProcess process;
    process.setProcessEnvironment(wineEnvironment());
    process.start(QStringLiteral("wine"), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::optional<Window> TestWine::waitForMainAndQuestion()
{
    std::optional<Window> main;
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        main = mainWindow();
        if (main && windowOfSize(kAnyTitle, kQuestionSize))
            return main;
        QTest::qWait(250);
    }
    return std::nullopt;
}

void TestWine::answerQuestion(const Window& main, const QString& question)
{
    const std::optional<Window> dialog = windowOfSize(kAnyTitle, kQuestionSize);
    QVERIFY2(dialog, qPrintable(describeWindows()));
    click(dialog->rect.topLeft() + QPoint(170, 178)); // txtQuestion
    enterText(question);
    click(dialog->rect.topLeft() + QPoint(177, 213)); // cmdOK
    QTRY_VERIFY2_WITH_TIMEOUT(!windowOfSize(kAnyTitle, kQuestionSize), qPrintable(describeWindows()),
                              kWaitMs);
    QVERIFY(mainWindow().has_value());
    Q_UNUSED(main);
}

QStringList TestWine::openedAddresses() const
{
    QFile file(m_scratch->filePath(QStringLiteral("opened.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TestWine::saveScreenshot(const QString& name, const std::optional<Window>& window)
{
    const QString folder = qEnvironmentVariable("KELVARIN_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (window)
        screen = screen.copy(window->rect);
    QVERIFY(screen.save(QDir(folder).filePath(name)));
}

void TestWine::commandLine_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    // answered on the standard streams, without a window
    QTest::newRow("version") << "--version" << 0 << "^QZ Kelvarin 1\\.0\\s*$"
                             << "";
    QTest::newRow("help") << "--help" << 0 << "Usage: .*qz-kelvarin.*--version"
                          << "";
    QTest::newRow("unknown option") << "--frobnicate" << 1 << "^$"
                                    << "^QZ Kelvarin: Unknown option 'frobnicate'";
}

void TestWine::commandLine()
{
    QFETCH(QString, argument);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QString printed;
    QString complained;
    QCOMPARE(runWine({m_executable, argument}, &printed, kStartMs, &complained), status);
    const QRegularExpression::PatternOption dotAll = QRegularExpression::DotMatchesEverythingOption;
    QVERIFY2(QRegularExpression(output, dotAll).match(printed).hasMatch(), qPrintable(printed));
    // Wine's own remarks may come on the error stream besides the program's.
    if (!errors.isEmpty())
        QVERIFY2(QRegularExpression(errors, dotAll | QRegularExpression::MultilineOption)
                     .match(complained)
                     .hasMatch(),
                 qPrintable(complained));
    QVERIFY2(visibleWindows(kAnyTitle).isEmpty(), qPrintable(describeWindows()));
}

void TestWine::consultationWindowsAndExit()
{
    QProcess* program = startProgram();
    const std::optional<Window> main = waitForMainAndQuestion();
    QVERIFY2(main, qPrintable(describeWindows()));
    saveScreenshot(QStringLiteral("windows-question.png"), main);

    // The first run stored today's date, scrambled, in the registry.
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const QString settingsKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Dunmere\\qz-kelvarin\\Settings");
    QString listed;
    QCOMPARE(runWine({QStringLiteral("reg"), QStringLiteral("query"), settingsKey}, &listed), 0);
    QVERIFY2(listed.contains(QStringLiteral("REG_SZ")) && listed.contains(shiftedBy17(date)),
             qPrintable(listed));
    QVERIFY(!listed.contains(date) && !listed.contains(QStringLiteral("Duration")));
    const QString exported = m_scratch->filePath(QStringLiteral("settings.reg"));
    QCOMPARE(runWine({QStringLiteral("reg"), QStringLiteral("export"), settingsKey,
                      QStringLiteral("Z:") + exported, QStringLiteral("/y")}),
             0);
    QFile exportFile(exported);
    QVERIFY(exportFile.open(QIODevice::ReadOnly));
    const QMap<QString, QString> values = exportedValues(exportFile.readAll(), settingsKey);
    QCOMPARE(values, (QMap<QString, QString>{{shiftedBy17(QStringLiteral("Duration")), shiftedBy17(date)}}));

    // A question, then a click on the centre tile: the result page, whose blank is white.
    answerQuestion(*main, QStringLiteral("Will my journey be safe?"));
    const QPoint client = clientOf(*main);
    const QPoint blankOfResultPage = client + QPoint(20, 425);
    QVERIFY(screenPixel(blankOfResultPage) != QColor(Qt::white));
    click(client + QPoint(2 + 35 * 7 + 17, 1 + 35 * 7 + 17));
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel(blankOfResultPage), QColor(Qt::white), kWaitMs);
    saveScreenshot(QStringLiteral("windows-result.png"), main);
    // The centre tile's verse card (cell 112, verse 112 mod 9 = 4) on the screen is its file,
    // decoded by the JPEG plugin linked into the program, as the card label shows it: at 57,
    // 146 of the result page, which lies at -1, -7 in the client.
    const QString cardDifference = differenceFromCard(QRect(client + QPoint(56, 139), QSize(398, 116)), 4);
    QVERIFY2(cardDifference.isEmpty(), qPrintable(cardDifference));

    // Back: the grid again, and the question dialog asks anew.
    click(client + QPoint(458 + 33, 448 + 13)); // cmdBack
    QTRY_VERIFY2_WITH_TIMEOUT(windowOfSize(kAnyTitle, kQuestionSize).has_value(),
                              qPrintable(describeWindows()), kWaitMs);
    QVERIFY(screenPixel(blankOfResultPage) != QColor(Qt::white));
    answerQuestion(*main, QStringLiteral("And the way back?"));

    // Help, Online Help: the shell hands the page to the browser.
    keysIn(*main, {"alt+h", "o"});
    const QString helpPage = QStringLiteral("http://") + qEnvironmentVariable("KELVARIN_PRODUCT_HOST") +
                             QStringLiteral("/qz-free-kelvarin-help.html");
    QTRY_COMPARE_WITH_TIMEOUT(openedAddresses(), QStringList{helpPage}, kWaitMs);

    // Help, About Software: the About dialog, closed by Escape.
    keysIn(*main, {"alt+h", "a"});
    QTRY_VERIFY2_WITH_TIMEOUT(windowOfSize(kAnyTitle, kAboutSize).has_value(), qPrintable(describeWindows()),
                              kWaitMs);
    saveScreenshot(QStringLiteral("windows-about.png"), main);
    keysIn(*windowOfSize(kAnyTitle, kAboutSize), {"Escape"});
    QTRY_VERIFY2_WITH_TIMEOUT(!windowOfSize(kAnyTitle, kAboutSize), qPrintable(describeWindows()), kWaitMs);

    // File, Exit: the refer-a-friend window takes the main window's place, above all others.
    keysIn(*main, {"alt+f", "x"});
    std::optional<Window> referral;
    QTRY_VERIFY2_WITH_TIMEOUT((referral = windowOfSize(kAnyTitle, kReferralSize)).has_value(),
                              qPrintable(describeWindows()), kWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(!mainWindow(), qPrintable(describeWindows()), kWaitMs);
    const QString state = tool(QStringLiteral("xprop"), {"-id", referral->id, "_NET_WM_STATE"});
    QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE")), qPrintable(state));
    QCOMPARE(program->state(), QProcess::Running);
    saveScreenshot(QStringLiteral("windows-refer-a-friend.png"), referral);

    // A referral with awkward values reaches the browser, each value as typed, read back by
    // PHP's parse_str as the forum's script reads it.
    const QList<QPair<QPoint, QString>> typed = {
        {QPoint(120, 249), QStringLiteral("Zoë #1 & co")},           // txtName
        {QPoint(360, 249), QStringLiteral("ann+news@mail.example")}, // txtEmail
        {QPoint(120, 273), QStringLiteral("Ann & Bob=friends?")},    // txtFriendName
        {QPoint(360, 273), QStringLiteral("bob@mail.example")},      // txtFriendEmail
    };
    for (const auto& [where, text] : typed) {
        click(referral->rect.topLeft() + where);
        enterText(text);
    }
    click(referral->rect.topLeft() + QPoint(248, 297)); // cmdSubmit
    QTRY_COMPARE_WITH_TIMEOUT(openedAddresses().size(), 2, kWaitMs);
    const QString sent = openedAddresses().last();
    const QString read =
        tool(QStringLiteral("php"),
             {"-r", "parse_str(parse_url($argv[1], PHP_URL_QUERY), $q); echo json_encode($q);", "--", sent});
    const QJsonObject query = QJsonDocument::fromJson(read.toUtf8()).object();
    QVERIFY2(query.size() == 6, qPrintable(sent + QStringLiteral(" read as ") + read));
    QCOMPARE(query.value("taf1").toString(), typed[0].second);
    QCOMPARE(query.value("taf2").toString(), typed[1].second);
    QCOMPARE(query.value("taf3").toString(), QStringLiteral("Your Message\r\n"));
    QCOMPARE(query.value("taf4").toString(), typed[2].second);
    QCOMPARE(query.value("taf5").toString(), typed[3].second);
    QVERIFY(sent.startsWith(QStringLiteral("http://") + qEnvironmentVariable("KELVARIN_FORUM_HOST") +
                            QStringLiteral("/qzms-refer-a-friend.php?")));

    // Alt+X, its Exit button, ends the program with status 0.
    keysIn(*referral, {"alt+x"});
    QVERIFY(program->waitForFinished(kWaitMs));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

void TestWine::secondStartIsRefused()
{
    QProcess* first = startProgram();
    QVERIFY2(waitForMainAndQuestion(), qPrintable(describeWindows()));

    QProcess* second = startProgram();
    QTRY_VERIFY2_WITH_TIMEOUT(!visibleWindows(kMessageTitle).isEmpty(), qPrintable(describeWindows()),
                              kStartMs);
    saveScreenshot(QStringLiteral("windows-already-running.png"));
    // Only the message: the second start shows no window of its own.
    QCOMPARE(visibleWindows(kMainTitle).size(), 2);
    keysIn(visibleWindows(kMessageTitle).first(), {"Return"});
    QVERIFY(second->waitForFinished(kWaitMs));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    QTest::qWait(500);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(visibleWindows(kMainTitle).size(), 2);
}

void TestWine::killedInstanceDoesNotBlockTheNext()
{
    QProcess* first = startProgram();
    QVERIFY2(waitForMainAndQuestion(), qPrintable(describeWindows()));
    first->kill();
    QVERIFY(first->waitForFinished(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(kMainTitle).isEmpty(), kWaitMs);

    QProcess* next = startProgram();
    QVERIFY2(waitForMainAndQuestion(), qPrintable(describeWindows()));
    QVERIFY(visibleWindows(kMessageTitle).isEmpty());
    QCOMPARE(next->state(), QProcess::Running);
}

void TestWine::resultInHindi()
{
    // Windows' display language Hindi (Wine takes it from LANG).
    QProcess* program = startProgram(
        [](QProcessEnvironment& env) { env.insert(QStringLiteral("LANG"), QStringLiteral("hi_IN.UTF-8")); });
    const std::optional<Window> main = waitForMainAndQuestion();
    QVERIFY2(main, qPrintable(describeWindows()));
    answerQuestion(*main, QString::fromUtf8("क्या मेरी यात्रा सफल होगी?"));
    const QPoint client = clientOf(*main);
    const QPoint blankOfResultPage = client + QPoint(20, 425);
    click(client + QPoint(2 + 35 * 3 + 17, 1 + 35 * 9 + 17));
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel(blankOfResultPage), QColor(Qt::white), kWaitMs);
    saveScreenshot(QStringLiteral("windows-result-hi.png"), main);

    keysIn(*main, {"alt+f", "x"});
    std::optional<Window> referral;
    QTRY_VERIFY2_WITH_TIMEOUT((referral = windowOfSize(kAnyTitle, kReferralSize)).has_value(),
                              qPrintable(describeWindows()), kWaitMs);
    keysIn(*referral, {"alt+x"});
    QVERIFY(program->waitForFinished(kWaitMs));
    QCOMPARE(program->exitCode(), 0);
}

void TestWine::installerInstallsAndUninstalls()
{
    // The installer, made by CPack as `cpack -G NSIS` makes it, into this case's folder.
    const QString output = m_scratch->filePath(QStringLiteral("installer"));
    int status = 0;
    tool(qEnvironmentVariable("KELVARIN_CPACK_COMMAND"),
         {"-G", "NSIS", "--config", qEnvironmentVariable("KELVARIN_CPACK_CONFIG"), "-B", output}, {},
         &status);
    QCOMPARE(status, 0);
    const QStringList made = QDir(output).entryList({QStringLiteral("qz-kelvarin-*-win64.exe")}, QDir::Files);
    QCOMPARE(made.size(), 1);
    const QString installer = QDir(output).filePath(made.first());
    // A 64-bit Windows program: "PE\0\0" at the offset the DOS header gives, then AMD64.
    QFile file(installer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(4096);
    const quint32 peAt = qFromLittleEndian<quint32>(head.constData() + 0x3C);
    QVERIFY(peAt + 6 < quint32(head.size()));
    QCOMPARE(head.mid(peAt, 4), QByteArray("PE\0\0", 4));
    QCOMPARE(qFromLittleEndian<quint16>(head.constData() + peAt + 4), quint16(0x8664));

    // Installed silently into Program Files, with a Start-menu entry and an uninstaller.
    QCOMPARE(runWine({installer, QStringLiteral("/S")}, nullptr, 300000), 0);
    const QString drive = m_scratch->filePath(QStringLiteral("prefix/drive_c"));
    const QString folder = drive + QStringLiteral("/Program Files/QZ Kelvarin");
    QVERIFY2(QFileInfo(folder + QStringLiteral("/qz-kelvarin.exe")).isFile(), qPrintable(folder));
    QVERIFY(QFileInfo(folder + QStringLiteral("/Uninstall.exe")).isFile());
    QStringList shortcuts;
    for (QDirIterator it(drive, {QStringLiteral("QZ Kelvarin.lnk")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        shortcuts.append(it.next());
    QCOMPARE(shortcuts.size(), 1);
    QVERIFY2(shortcuts.first().contains(QStringLiteral("/Start Menu/Programs/QZ Kelvarin/")),
             qPrintable(shortcuts.first()));
    QString listed;
    const QString uninstallKey =
        QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QZ Kelvarin");
    QCOMPARE(runWine({QStringLiteral("reg"), QStringLiteral("query"), uninstallKey}, &listed), 0);
    QVERIFY2(listed.contains(QRegularExpression(QStringLiteral("DisplayName\\s+REG_SZ\\s+QZ Kelvarin"))),
             qPrintable(listed));
    QVERIFY2(listed.contains(QStringLiteral("UninstallString")), qPrintable(listed));

    // The installed program starts, and ends through its menus with status 0.
    QProcess* program = startWine({QStringLiteral("C:\\Program Files\\QZ Kelvarin\\qz-kelvarin.exe")});
    const std::optional<Window> main = waitForMainAndQuestion();
    QVERIFY2(main, qPrintable(describeWindows()));
    answerQuestion(*main, QStringLiteral("Installed?"));
    keysIn(*main, {"alt+f", "x"});
    std::optional<Window> referral;
    QTRY_VERIFY2_WITH_TIMEOUT((referral = windowOfSize(kAnyTitle, kReferralSize)).has_value(),
                              qPrintable(describeWindows()), kWaitMs);
    keysIn(*referral, {"alt+x"});
    QVERIFY(program->waitForFinished(kWaitMs));
    QCOMPARE(program->exitCode(), 0);

    // The uninstaller removes the program, its Start-menu entry and its registration. It
    // copies itself away and goes on from there, so the test waits for the files to go.
    QCOMPARE(runWine({QStringLiteral("C:\\Program Files\\QZ Kelvarin\\Uninstall.exe"), QStringLiteral("/S")},
                     nullptr, 300000),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder + QStringLiteral("/qz-kelvarin.exe")), kStartMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(shortcuts.first()), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(runWine({QStringLiteral("reg"), QStringLiteral("query"), uninstallKey}) != 0,
                             kWaitMs);
}

QTEST_MAIN(TestWine)
#include "WineEndToEnd.moc"
