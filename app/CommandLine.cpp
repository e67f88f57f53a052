/*
 * Reads the program's arguments with QCommandLineParser to answer --help and --version, or report
 * a bad option, before any window exists. read() builds a parser that knows the two options plus
 * Qt's own options, hidden from the help, so those pass without error. answer() first reads argv
 * without an application object. Only when something must be answered does it make a
 * QCoreApplication, read again, print the text and return the exit status.
 */
#include "app/CommandLine.h"

#include "shell/Console.h"
#include "shell/ProgramInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace CommandLine {

namespace {

// The options QGuiApplication and QApplication take for themselves and remove before the
// program sees its arguments. Each may also be written with two dashes, and a value also
// after "=".
struct QtOption
{
    const char* name;
    bool takesValue;
};
// A value option also consumes the argument after it, so "-style fusion" keeps "fusion" with the
// option and not as a stray argument.
const QtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
};

} // namespace

Reading read(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-platform" is one option, as Qt reads it, not the letters p, l, a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(ProgramInfo::name() +
                                     QStringLiteral(": a verse oracle from the Ram Charit Manas."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the program's name and version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qt : QtOptions) {
        QCommandLineOption option(QLatin1String(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // Fails on an unknown option or on a value option given no value; the error text carries no
    // program name, which answer() adds.
    if (!parser.parse(arguments))
        return {Reading::Outcome::Error, parser.errorText()};
    // Help is checked first, so "-h -v" prints the help.
    if (parser.isSet(help))
        return {Reading::Outcome::Help, parser.helpText()};
    if (parser.isSet(version))
        return {Reading::Outcome::Version, ProgramInfo::name() + u' ' + ProgramInfo::version()};
    return {Reading::Outcome::Start, QString()};
}

// argc is taken by reference because QCoreApplication's constructor requires it.
std::optional<int> answer(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // The usual case, a plain start, returns here without making an application object that would
    // be thrown away.
    if (read(arguments).outcome == Reading::Outcome::Start)
        return std::nullopt;

    // An application object without a window system, so that the help names the program.
    QCoreApplication core(argc, argv);
    // Read again from QCoreApplication::arguments(), so the help now names the program.
    const Reading reading = read(QCoreApplication::arguments());
    switch (reading.outcome) {
    case Reading::Outcome::Start:
        break;
    case Reading::Outcome::Help:
        Console::write(Console::Stream::Output, reading.text);
        return 0;
    case Reading::Outcome::Version:
        Console::write(Console::Stream::Output, reading.text + u'\n');
        return 0;
    // Status 1 for a bad command line; help and version end with 0.
    case Reading::Outcome::Error:
        Console::write(Console::Stream::Error,
                       ProgramInfo::name() + QStringLiteral(": ") + reading.text + u'\n');
        return 1;
    }
    return std::nullopt;
}

} // namespace CommandLine
