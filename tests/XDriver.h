#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The end-to-end tests' hands and eyes on an X server (tst_e2e, tst_installed, and the Wine
// driver wine-e2e), which drive the real program as a person at the screen would:
//
//   test --xdotool (click, typeText, keys)--> X server --> the program's windows
//   test <--xwininfo (visibleWindows, windowOfSize)--- X server: where its windows are
//   test <--Qt's screen grab (screenshot, screenPixel)-- X server: what they show
//
// Every tool runs to its end or is killed after a bounded wait, so a hung tool fails the
// check that waited for it instead of the whole test.
namespace XDriver {

// How long a tool (xdotool, xwininfo, xprop, ...) may take.
inline constexpr int ToolMs = 20000;

struct ToolRun
{
    bool finished = false; // ended on its own, in time
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program of this machine with the environment `env` (empty: this process's); a
// tool that has not ended after `timeoutMs` is killed. xdotool always gets a UTF-8 locale,
// without which it types no text beyond ASCII.
ToolRun runTool(const QString& program, const QStringList& arguments, int timeoutMs = ToolMs,
                const QProcessEnvironment& env = {});

// xdotool's output, trimmed; empty when it failed (a search that finds nothing fails).
QString xdotool(const QStringList& arguments);

// A top-level window: its X id and where it is on the screen (xwininfo's absolute corner;
// xdotool counts a window manager's frame into it twice).
struct Window
{
    QString id;
    QRect rect;
};
// The window of an id as it is now; nothing if it is gone.
std::optional<Window> windowById(const QString& id);
QList<Window> visibleWindows(const QString& titlePattern);
std::optional<Window> windowOfSize(const QString& titlePattern, const QSize& size);

// A left click at a point of the screen, the pointer moved there first.
void click(const QPoint& point);
// Types text into the window that has the keyboard, a key every `delayMs`.
void typeText(const QString& text, int delayMs = 20);

QImage screenshot();
QColor screenPixel(const QPoint& point);

} // namespace XDriver
