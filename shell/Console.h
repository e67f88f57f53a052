#pragma once

#include <QString>

// The program's standard output and error, for the few texts it prints (the command line's
// answers). A Windows program, which opens no console of its own, has them when started
// with its output redirected; started from a command prompt, it writes to the prompt's
// console.
namespace Console {

enum class Stream
{
    Output,
    Error,
};

// Writes the text as it is, in the local 8-bit encoding, and flushes it.
void write(Stream stream, const QString& text);

} // namespace Console
