#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's command line: --help and --version, answered before any window and without
// a display. Qt's own options (-platform, -style, -reverse and the rest) pass through to the
// application object; anything else is an error.
namespace CommandLine {

struct Reading
{
    enum class Outcome
    {
        Start,   // nothing to answer: the program starts
        Help,    // text is the help
        Version, // text is "QZ Kelvarin 1.0"
        Error,   // text says what is wrong, e.g. "Unknown option 'x'."
    };
    Outcome outcome;
    QString text;
};

// What the arguments ask for; the first argument is the program itself. The help text names
// the program as QCoreApplication::arguments() does, so it is only complete with an
// application object.
Reading read(const QStringList& arguments);

// Answers the command line of main(): prints the help, the version or the error and returns
// the exit status, or returns nothing when the program should start. Makes a QCoreApplication
// of its own to answer, never a QGuiApplication.
std::optional<int> answer(int& argc, char** argv);

} // namespace CommandLine
