/*
 * Tests CommandLine::read, which takes the whole argument list with the program's name first and
 * returns a Reading holding an outcome and a text, and then tests the built program answering the
 * same arguments itself. The reading rows pair arguments with the outcome and text they must give,
 * and reading() checks each row through read(). helpListsTheProgramsOwnOptions looks at the help
 * text's shape. answeredWithoutADisplay starts the executable named by KELVARIN_EXECUTABLE with
 * every window system removed and matches its exit code and both output streams. So those answers
 * have to be given before the program needs a display.
 */
#include "app/CommandLine.h"

#include <QProcess>
#include <QtTest>

using Outcome = CommandLine::Reading::Outcome;

// QtTest runs each slot with a _data partner once per row that the partner adds, and QFETCH reads
// that row's columns by name.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void helpListsTheProgramsOwnOptions();
    void answeredWithoutADisplay_data();
    void answeredWithoutADisplay();
};

// Rows come in three groups: Qt's options, passed over with an empty text; the program's own
// options; and errors, whose text is the message without the program's prefix.
void tst_CommandLine::reading_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text"); // compared unless the outcome is Help

    QTest::newRow("no arguments") << QStringList() << Outcome::Start << "";
    // Qt's own options are the application object's to take
    QTest::newRow("-platform and its value") << QStringList{"-platform", "offscreen"} << Outcome::Start << "";
    // A Qt option counts whether its value follows as the next argument or is joined by '=', and
    // with one dash or two.
    QTest::newRow("--platform=value") << QStringList{"--platform=xcb"} << Outcome::Start << "";
    QTest::newRow("-style=value") << QStringList{"-style=Fusion"} << Outcome::Start << "";
    QTest::newRow("-reverse") << QStringList{"-reverse"} << Outcome::Start << "";
    QTest::newRow("-session of the session manager")
        << QStringList{"-session", "10d2a3b4c5"} << Outcome::Start << "";
    // The program's own
    QTest::newRow("--version") << QStringList{"--version"} << Outcome::Version << "QZ Kelvarin 1.0";
    QTest::newRow("-v") << QStringList{"-v"} << Outcome::Version << "QZ Kelvarin 1.0";
    // A Qt option and its value before --version do not change the answer: they are skipped as a
    // pair.
    QTest::newRow("--version after a Qt option")
        << QStringList{"-platform", "xcb", "--version"} << Outcome::Version << "QZ Kelvarin 1.0";
    QTest::newRow("--help") << QStringList{"--help"} << Outcome::Help << "";
    QTest::newRow("-h") << QStringList{"-h"} << Outcome::Help << "";
    // Anything else
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Outcome::Error << "Unknown option 'bogus'.";
    // The dashes are not part of the reported name: "--bogus" and "-bogus" both give 'bogus'.
    QTest::newRow("unknown single-dash word")
        << QStringList{"-bogus"} << Outcome::Error << "Unknown option 'bogus'.";
    // The outcome is Error even though --version comes first, so an unknown option anywhere in the
    // list wins over the version.
    QTest::newRow("unknown option beside --version")
        << QStringList{"--version", "--bogus"} << Outcome::Error << "Unknown option 'bogus'.";
    // A value-taking Qt option as the last argument has nothing to take, and the message names it
    // with its dash.
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << Outcome::Error << "Missing value after '-platform'.";
}

void tst_CommandLine::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);

    // The program's name is prepended as element 0, as in argv, so each row lists only what
    // follows it.
    const CommandLine::Reading reading = CommandLine::read(QStringList{"qz-kelvarin"} + arguments);
    QCOMPARE(reading.outcome, outcome);
    // The help text is not fixed here; helpListsTheProgramsOwnOptions checks its content instead.
    if (outcome != Outcome::Help)
        QCOMPARE(reading.text, text);
}

void tst_CommandLine::helpListsTheProgramsOwnOptions()
{
    const QString help = CommandLine::read({"qz-kelvarin", "--help"}).text;
    // Splitting on newlines makes lines.first() the first line only, so "Usage: " must open the
    // text.
    const QStringList lines = help.split(u'\n');
    QVERIFY2(lines.first().startsWith("Usage: "), qPrintable(help));
    QVERIFY2(help.contains("-h, --help"), qPrintable(help));
    QVERIFY2(help.contains("-v, --version"), qPrintable(help));
    // Qt's options are accepted, not offered.
    QVERIFY2(!help.contains("platform"), qPrintable(help));
}

void tst_CommandLine::answeredWithoutADisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // a regular expression over all of standard output
    QTest::addColumn<QString>("errors"); // the same over standard error

    // With ^ and $ around it the pattern matches only the whole output, so it must be exactly the
    // version and one newline, and "^$" requires an empty standard error.
    QTest::newRow("--version") << "--version" << 0 << "^QZ Kelvarin 1\\.0\\n$"
                               << "^$";
    // \S* lets the usage line carry any directory before the program's name, and (.|\n)* lets the
    // version option come any number of lines later.
    QTest::newRow("--help") << "--help" << 0
                            << "^Usage: \\S*qz-kelvarin \\[options\\]\\n(.|\\n)*-v, --version"
                            << "^$";
    // An unknown option gives exit code 1 and writes only to standard error, prefixed with "QZ
    // Kelvarin: ".
    QTest::newRow("unknown option") << "--bogus" << 1 << "^$"
                                    << "^QZ Kelvarin: Unknown option 'bogus'\\.\\n$";
}

void tst_CommandLine::answeredWithoutADisplay()
{
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    const QString executable = qEnvironmentVariable("KELVARIN_EXECUTABLE");
    QVERIFY2(QFileInfo::exists(executable), "KELVARIN_EXECUTABLE must name the built program");

    // No window system at all: a program that made a QGuiApplication here would abort.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    // A UTF-8 locale, as on a configured desktop: under the "C" locale of a bare system (LANG
    // unset) Qt warns on standard error that it switched to C.UTF-8, before the program can
    // say anything. The answers themselves are the same in every locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(executable, {argument});
    // waitForFinished returns false when 20000 ms pass first, which fails the row instead of
    // letting it hang.
    QVERIFY2(program.waitForFinished(20000), "the program did not end within 20 seconds");

    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // A crash or abort is not a NormalExit, and exitCode() only means something for a normal exit,
    // so the exit status is checked first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(QRegularExpression(output).match(out).hasMatch(), qPrintable(out));
    QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
}

// QTEST_GUILESS_MAIN makes only a QCoreApplication, so this test binary runs without a display
// too.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
