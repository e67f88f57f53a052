#include "app/StartUp.h"

#include "app/AppContext.h"
#include "app/SendReferral.h"
#include "app/UpdateReminder.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/ReferFriendWindow.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <cmath>

namespace {
bool g_shutDown = false;

// The window a message about a page belongs to: the open modal dialog, or else the window
// the user was using (the refer-a-friend window stays above the others, so a box without
// this parent could open hidden beneath it).
QWidget* messageParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString linkFailureMessage(LinkLauncher::Failure failure, const QUrl& address)
{
    // The host only: a referral address carries everything the user typed.
    const QString host = address.host();
    switch (failure) {
    case LinkLauncher::Failure::AddressTooLong:
        if (host.isEmpty())
            return QCoreApplication::translate(
                "StartUp", "The web page could not be opened: its address is too long to hand to a web "
                           "browser.\n\nPlease shorten what you typed and try again.");
        //: %1 is the host name of the web page.
        return QCoreApplication::translate(
                   "StartUp", "The web page at %1 could not be opened: its address is too long to hand to a "
                              "web browser.\n\nPlease shorten what you typed and try again.")
            .arg(host);
    case LinkLauncher::Failure::NotStarted:
        break;
    }
    if (host.isEmpty())
        return QCoreApplication::translate(
            "StartUp", "The web page could not be opened: no web browser could be started.\n\nPlease check "
                       "that a web browser is installed and set as your default browser, then try again.");
    //: %1 is the host name of the web page.
    return QCoreApplication::translate(
               "StartUp", "The web page at %1 could not be opened: no web browser could be started.\n\n"
                          "Please check that a web browser is installed and set as your default browser, "
                          "then try again.")
        .arg(host);
}

} // namespace

void reportLinkFailures(Session& session)
{
    session.links.setFailureHandler([](LinkLauncher::Failure failure, const QUrl& address) {
        MessageBox::critical(messageParent(), linkFailureMessage(failure, address));
    });
}

void shutDown()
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

    // Ends the running event loop. Before it has started, main sees hasShutDown() instead:
    // an exit() with no loop running would make every later loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool hasShutDown()
{
    return g_shutDown;
}

void resetShutDownForTests()
{
    g_shutDown = false;
}

qint16 promoNumberFor(float r)
{
    // Conversion to a 16-bit integer rounds half to even: 2.5 -> 2, 5.5 -> 6.
    return static_cast<qint16>(std::nearbyint(6.0 * static_cast<double>(r) + 1.0));
}

MainWindow* startUp(AppContext& context)
{
    // From here on, a page that cannot be opened is said so, whichever window asked for it.
    reportLinkFailures(context);

    if (!context.instanceLock)
        context.instanceLock = std::make_unique<InstanceLock>();
    if (context.instanceLock->anotherInstanceRunning()) {
        MessageBox::information(nullptr,
                                QCoreApplication::translate("StartUp", "Application is already running"));
        shutDown();
        return nullptr;
    }

    context.random.seedFromClock();
    // A store that cannot be written only costs the reminder; start-up goes on.
    runUpdateReminder(context.settings, context.clock, context.links);

    MainWindow* mainWindow = showMainWindow(context);

    drawPromotion(context, *mainWindow);
    return mainWindow;
}

MainWindow* showMainWindow(AppContext& context)
{
    auto* mainWindow = new MainWindow(context);
    // Closing the main window leads to the refer-a-friend window, unless the run is ending.
    QObject::connect(mainWindow, &MainWindow::closed, mainWindow, [&context] {
        if (!hasShutDown())
            showReferFriendWindow(context);
    });
    mainWindow->show();
    return mainWindow;
}

ReferFriendWindow* showReferFriendWindow(AppContext& context)
{
    auto* window = new ReferFriendWindow(context);
    QObject::connect(window, &ReferFriendWindow::submitted, window,
                     [&context, window] { sendReferral(context, window); });
    QObject::connect(window, &ReferFriendWindow::quitRequested, window, [] { shutDown(); });
    window->show();
    return window;
}

void drawPromotion(AppContext& context, MainWindow& mainWindow)
{
    const qint16 n = promoNumberFor(context.random.next());
    context.promoNumber = n;
    if (n == 2 || n == 4 || n == 6)
        mainWindow.bringFullBrandToFront();
    else if (n == 1 || n == 3 || n == 5)
        mainWindow.bringCoBrandToFront();
}
