// A start without a display: one plain line on standard error and exit status 1, never
// Qt's abort. The real program is started with a made environment, as a login without a
// desktop (ssh, a console, a service) would start it.

#include "shell/DisplayCheck.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void whatIsMissing_data();
    void whatIsMissing();
    void programSaysSoAndFails_data();
    void programSaysSoAndFails();
};

void TestNoDisplay::whatIsMissing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("missing");

    const QStringList program{QStringLiteral("qz-kelvarin")};
    QTest::newRow("nothing set") << program << QStringList{} << true;
    QTest::newRow("empty variables") << program << QStringList{"DISPLAY=", "WAYLAND_DISPLAY="} << true;
    QTest::newRow("X11") << program << QStringList{"DISPLAY=:0"} << false;
    QTest::newRow("Wayland") << program << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false;
    QTest::newRow("Wayland socket handed over") << program << QStringList{"WAYLAND_SOCKET=3"} << false;
    QTest::newRow("xcb chosen, only Wayland there")
        << program << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"} << true;
    QTest::newRow("wayland chosen, only X11 there")
        << program << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"} << true;
    QTest::newRow("list with one usable entry")
        << program << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << false;
    QTest::newRow("xcb with options")
        << program << QStringList{"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:1"} << false;
    QTest::newRow("offscreen needs no display")
        << program << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
    QTest::newRow("command line wins over the variable")
        << QStringList{"qz-kelvarin", "-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=xcb"}
        << false;
    QTest::newRow("command line with two dashes") << QStringList{"qz-kelvarin", "--platform", "xcb"}
                                                  << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
    QTest::newRow("the program's name is no option")
        << QStringList{"-platform", "offscreen"} << QStringList{} << true;
}

void TestNoDisplay::whatIsMissing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, missing);

    QProcessEnvironment env;
    for (const QString& pair : environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    const QString line = DisplayCheck::missingDisplay(arguments, env);
    QCOMPARE(!line.isEmpty(), missing);
    if (missing) {
        QVERIFY2(!line.contains(u'\n'), qPrintable(line));
        QVERIFY2(line.contains(QLatin1String("DISPLAY")) && line.contains(QLatin1String("desktop session")),
                 qPrintable(line));
    }
}

void TestNoDisplay::programSaysSoAndFails_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no display variables")
        << QStringList{} << QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY");
    QTest::newRow("empty display variables")
        << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=x11"}
        << QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY");
    QTest::newRow("xcb chosen without DISPLAY")
        << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringLiteral("for the platform \"xcb\"");
    // A display that is named but has no server behind it: Qt's plugin fails to connect.
    QTest::newRow("no X server at DISPLAY") << QStringList{"DISPLAY=:4917", "QT_QPA_PLATFORM=xcb"}
                                            << QStringLiteral("could not connect to display");
}

void TestNoDisplay::programSaysSoAndFails()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);

    const QString executable = qEnvironmentVariable("KELVARIN_EXECUTABLE");
    QVERIFY2(QFileInfo::exists(executable), "KELVARIN_EXECUTABLE names no program");
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), home.path());
    for (const QString& pair : environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(executable, {});
    QVERIFY2(program.waitForFinished(30000), "the program did not end within 30 s");

    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no abort, no other signal
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QVERIFY2(errors.endsWith(u'\n') && errors.count(u'\n') == 1, qPrintable("not one line: " + errors));
    QVERIFY2(errors.contains(expected), qPrintable(errors));
    QVERIFY2(errors.contains(QLatin1String("start it from a desktop session")), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
