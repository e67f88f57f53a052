#include "shell/DisplayCheck.h"

#include <QGuiApplication>
#include <QList>
#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>

namespace DisplayCheck {

namespace {

const char* const kWhatToDo =
    "start it from a desktop session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)";

#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
// The platform list Qt will try: the command line's choice, else the environment's.
QString chosenPlatforms(const QStringList& arguments, const QProcessEnvironment& environment)
{
    // Qt reads its own options after the program name, with one dash or two.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    }
    return environment.value(QStringLiteral("QT_QPA_PLATFORM"));
}

bool isSet(const QProcessEnvironment& environment, const char* name)
{
    return !environment.value(QString::fromLatin1(name)).isEmpty();
}

// True when Qt's plugin of that name has what it needs to connect, as far as the
// environment tells; platforms other than X11 and Wayland are taken to need nothing here.
bool canConnect(const QString& platform, const QProcessEnvironment& environment)
{
    // "xcb:option=value" and the like: the name is what comes before the colon.
    const QString name = platform.section(u':', 0, 0).trimmed();
    if (name == QLatin1String("xcb"))
        return isSet(environment, "DISPLAY");
    if (name.startsWith(QLatin1String("wayland")))
        return isSet(environment, "WAYLAND_DISPLAY") || isSet(environment, "WAYLAND_SOCKET");
    return true;
}
#endif

struct HeldMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage>* g_held = nullptr;

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held->append({type, QString::fromLatin1(context.category), text});
        return;
    }
    // Qt's "could not connect to display :5" comes as a warning just before the fatal
    // message, which then lists plugins and reinstalling advice: the warning says best what
    // went wrong.
    QString reason = text.section(u'\n', 0, 0);
    for (const HeldMessage& held : std::as_const(*g_held))
        if (held.type == QtWarningMsg && held.category.startsWith(QLatin1String("qt.qpa"))) {
            reason = held.text.section(u'\n', 0, 0);
            break;
        }
    const QByteArray line = QStringLiteral("qz-kelvarin: cannot open its windows (%1); %2.\n")
                                .arg(reason.trimmed(), QLatin1String(kWhatToDo))
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    // Nothing of the half-made application can be relied on here: leave at once.
    std::_Exit(1);
}

} // namespace

QString missingDisplay(const QStringList& arguments, const QProcessEnvironment& environment)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN) || defined(Q_OS_WASM)
    // The desktop (or the browser) is always there; no variable names it.
    Q_UNUSED(arguments);
    Q_UNUSED(environment);
    return QString();
#else
    const QString chosen = chosenPlatforms(arguments, environment);
    if (chosen.isEmpty()) {
        if (isSet(environment, "DISPLAY") || isSet(environment, "WAYLAND_DISPLAY") ||
            isSet(environment, "WAYLAND_SOCKET"))
            return QString();
        return QStringLiteral("qz-kelvarin: no display to open its windows on (neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set); %1.")
            .arg(QLatin1String(kWhatToDo));
    }
    const QStringList platforms = chosen.split(u';', Qt::SkipEmptyParts);
    for (const QString& platform : platforms)
        if (canConnect(platform, environment))
            return QString();
    return QStringLiteral("qz-kelvarin: no display for the platform \"%1\" (DISPLAY or WAYLAND_DISPLAY "
                          "is not set); %2.")
        .arg(chosen, QLatin1String(kWhatToDo));
#endif
}

void endAfterRun(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // What the program wrote must not be lost with the process.
    std::fflush(nullptr);
    std::_Exit(status);
}

StartGuard::StartGuard()
{
    g_held = new QList<HeldMessage>;
    g_previousHandler = qInstallMessageHandler(holdOrEnd);
}

StartGuard::~StartGuard()
{
    qInstallMessageHandler(g_previousHandler);
    // The held messages go where they would have gone, in their order. Their source
    // position is lost; their category is kept.
    for (const HeldMessage& held : std::as_const(*g_held)) {
        const QByteArray category = held.category.toLatin1();
        QMessageLogContext context(nullptr, 0, nullptr,
                                   category.isEmpty() ? "default" : category.constData());
        qt_message_output(held.type, context, held.text);
    }
    delete g_held;
    g_held = nullptr;
}

} // namespace DisplayCheck
