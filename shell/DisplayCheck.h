#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whether the program can open its windows, answered before QApplication is made: Qt's
// platform plugin ends the process with abort() (and a core dump) when it cannot reach a
// display, so a start without one is turned into one plain line and a failed exit instead.
namespace DisplayCheck {

// One line for standard error that says what is missing and what to do, or an empty string
// when a display is there or the chosen platform needs none. The platform is the one Qt
// takes: "-platform NAME" (or "--platform") among the arguments, else QT_QPA_PLATFORM, else
// the desktop's X11 or Wayland display. A list "wayland;xcb" needs one usable entry. Only
// the X11 and Wayland displays are looked for; other platforms (offscreen, eglfs, vnc...)
// are left to Qt.
QString missingDisplay(const QStringList& arguments, const QProcessEnvironment& environment);

// While it lives, a fatal message from Qt (the platform plugin that cannot connect to the
// display it was given, for one) ends the program with one line on standard error and exit
// status 1 instead of an abort. Messages that come before are held back and, when no fatal
// message came, handed on unchanged once the guard goes.
class StartGuard
{
public:
    StartGuard();
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
};

// Ends the run with that exit status once the program's own work is done (its settings saved,
// its instance lock released), before the application object goes. On Wayland the process ends
// here, without tearing down its connection to the compositor: Qt's Wayland client (6.4 to 6.8)
// can deadlock in that teardown. Its event thread, told to quit just after the main thread's
// last event-loop pass prepared a read on its behalf, ends without cancelling that read; the
// thread of its frame-callback queue then waits for it for ever in wl_display_read_events, and
// the destructor waits for that thread. The process would never end, and would go on holding
// the instance lock, so that the next start is refused. Elsewhere it returns, and the
// application object goes as usual.
void endAfterRun(int status);

} // namespace DisplayCheck
