#include "shell/StartUp.h"

#include "shell/AppContext.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace {
bool g_shutDown = false;
}

void ShutDown()
{
    if (g_shutDown)
        return;
    g_shutDown = true;

    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.append(widget);
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->close();

    // Ends a running event loop now, and one that has not started yet as soon as it starts.
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool hasShutDown() { return g_shutDown; }

void resetShutDownForTests() { g_shutDown = false; }

qint16 coBrandNumber(float r)
{
    // Conversion to a 16-bit integer rounds half to even: 2.5 -> 2, 5.5 -> 6.
    return static_cast<qint16>(std::nearbyint(6.0 * static_cast<double>(r) + 1.0));
}
