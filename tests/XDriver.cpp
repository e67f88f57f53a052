/*
 * Finds, clicks on, types into and looks at the windows of an X server by running the command-line
 * tools xdotool and xwininfo and by grabbing the screen through Qt. Every tool goes through
 * runTool, which bounds each wait and gathers exit code and output into a ToolRun. xdotool() wraps
 * it and turns any failure into empty text, so a failed search reads as no windows. visibleWindows
 * asks xdotool for ids and then xwininfo for each id's place, and windowOfSize picks from that
 * list.
 */
#include "XDriver.h"

#include <QGuiApplication>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

namespace XDriver {

ToolRun runTool(const QString& program, const QStringList& arguments, int timeoutMs,
                const QProcessEnvironment& env)
{
    QProcess process;
    // An empty environment means this process's own; a given one replaces it wholly, and xdotool
    // still gets LC_ALL added on top.
    QProcessEnvironment environment = env.isEmpty() ? QProcessEnvironment::systemEnvironment() : env;
    if (program == QLatin1String("xdotool"))
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    // A program that cannot start returns with finished false, exitCode -1 and the reason in err.
    if (!process.waitForStarted(timeoutMs)) {
        run.err = program + QStringLiteral(": ") + process.errorString();
        return run;
    }
    // A crash counts as not finished, the same as running past the timeout.
    run.finished = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        // The tool is killed and then waited for, at most ToolMs, before its output is read.
        process.kill();
        process.waitForFinished(ToolMs);
    }
    // An unfinished run reports -1, so a killed tool never looks like a success with exit code 0.
    run.exitCode = run.finished ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err += QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString xdotool(const QStringList& arguments)
{
    const ToolRun run = runTool(QStringLiteral("xdotool"), arguments);
    return run.finished && run.exitCode == 0 ? run.out.trimmed() : QString();
}

std::optional<Window> windowById(const QString& id)
{
    const ToolRun info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info.finished || info.exitCode != 0)
        return std::nullopt;
    QMap<QString, int> values;
    // xwininfo prints lines such as "  Width: 367"; a trimmed line that splits on ": " into
    // exactly two parts becomes a key and a number, and a part that is not an integer reads as 0.
    for (const QString& line : info.out.split(u'\n')) {
        const QStringList pair = line.trimmed().split(QStringLiteral(": "));
        if (pair.size() == 2)
            values[pair[0]] = pair[1].toInt();
    }
    // A key xwininfo did not print is default-inserted by QMap and reads as 0.
    return Window{id, QRect(values[QStringLiteral("Absolute upper-left X")],
                            values[QStringLiteral("Absolute upper-left Y")], values[QStringLiteral("Width")],
                            values[QStringLiteral("Height")])};
}

QList<Window> visibleWindows(const QString& titlePattern)
{
    QList<Window> windows;
    const QString ids = xdotool(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern});
    // A window that went between the search and the look at it is not on the screen.
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
        if (const std::optional<Window> window = windowById(id))
            windows.append(*window);
    return windows;
}

std::optional<Window> windowOfSize(const QString& titlePattern, const QSize& size)
{
    // The first window of the right size in xdotool's order wins.
    for (const Window& window : visibleWindows(titlePattern))
        if (window.rect.size() == size)
            return window;
    return std::nullopt;
}

void click(const QPoint& point)
{
    // --sync makes xdotool wait until the pointer has arrived, so the click lands at the point.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
             QString::number(point.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void typeText(const QString& text, int delayMs)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

QImage screenshot()
{
    // Window 0 grabs the whole primary screen.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QColor screenPixel(const QPoint& point)
{
    // Grabs the full screen for each pixel; to read many pixels, take one screenshot() and read
    // it.
    return screenshot().pixelColor(point);
}

} // namespace XDriver
