#include "shell/Console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace Console {

namespace {

#ifdef Q_OS_WIN
bool isUsable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A Windows program started from a command prompt has no standard handles: it takes the
// prompt's console for the streams that have none. Redirected streams stay as they are.
void useParentConsole()
{
    static const bool attached = [] {
        const bool output = isUsable(GetStdHandle(STD_OUTPUT_HANDLE));
        const bool error = isUsable(GetStdHandle(STD_ERROR_HANDLE));
        if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS))
            return false;
        if (!output)
            std::freopen("CONOUT$", "w", stdout);
        if (!error)
            std::freopen("CONOUT$", "w", stderr);
        return true;
    }();
    Q_UNUSED(attached);
}
#endif

} // namespace

void write(Stream stream, const QString& text)
{
#ifdef Q_OS_WIN
    useParentConsole();
#endif
    std::FILE* file = stream == Stream::Output ? stdout : stderr;
    std::fputs(text.toLocal8Bit().constData(), file);
    std::fflush(file);
}

} // namespace Console
