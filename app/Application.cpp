#include "app/Application.h"

#include "app/UpdateReminder.h"
#include "oracle/Oracle.h"
#include "shell/Platform.h"
#include "shell/ReferralRequest.h"
#include "ui/FormFactor.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/QuestionDialog.h"
#include "ui/ReferFriendWindow.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace {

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
    if (failure == LinkLauncher::Failure::AddressTooLong) {
        if (host.isEmpty())
            return Application::tr(
                "The web page could not be opened: its address is too long to hand to a web "
                "browser.\n\nPlease shorten what you typed and try again.");
        //: %1 is the host name of the web page.
        return Application::tr("The web page at %1 could not be opened: its address is too long to hand to a "
                               "web browser.\n\nPlease shorten what you typed and try again.")
            .arg(host);
    }
    if (host.isEmpty())
        return Application::tr("The web page could not be opened: no web browser could be started.\n\nPlease "
                               "check that a web browser is installed and set as your default browser, then "
                               "try again.");
    //: %1 is the host name of the web page.
    return Application::tr("The web page at %1 could not be opened: no web browser could be started.\n\n"
                           "Please check that a web browser is installed and set as your default browser, "
                           "then try again.")
        .arg(host);
}

} // namespace

Application::Application(AppContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    reportLinkFailures();
}

Application::~Application()
{
    m_context.links.setFailureHandler({});
    // The windows use the context, which may go once this object has.
    delete m_questionDialog;
    delete m_mainWindow;
    delete m_referFriendWindow;
}

MainWindow* Application::mainWindow() const
{
    return m_mainWindow;
}

ReferFriendWindow* Application::referFriendWindow() const
{
    return m_referFriendWindow;
}

void Application::reportLinkFailures()
{
    m_context.links.setFailureHandler([](LinkLauncher::Failure failure, const QUrl& address) {
        MessageBox::critical(messageParent(), linkFailureMessage(failure, address));
    });
}

MainWindow* Application::start()
{
    // Whoever made the context may have given it another launcher since this object was made.
    reportLinkFailures();
    if (Platform::RunsOnce) {
        if (!m_context.instanceLock)
            m_context.instanceLock = std::make_unique<InstanceLock>();
        if (m_context.instanceLock->anotherInstanceRunning()) {
            MessageBox::information(nullptr, tr("Application is already running"), [this] { shutDown(); });
            return nullptr;
        }
    }

    m_context.random.seedFromClock();
    if (!Platform::RemindsOfUpdates) {
        continueAfterReminder();
        return m_mainWindow;
    }
    // The reminder comes before any window; the main window waits for its answer and for a
    // message about a download page that could not be opened. A store that cannot be written
    // only costs the reminder: start-up goes on.
    runUpdateReminder(m_context.settings, m_context.clock, m_context.links, nullptr,
                      [this](bool) { MessageBox::whenAllClosed([this] { continueAfterReminder(); }); });
    return m_mainWindow;
}

void Application::continueAfterReminder()
{
    if (m_ended)
        return;
    showMainWindow();
    drawPromotion();
}

MainWindow* Application::showMainWindow()
{
    auto* window = new MainWindow(m_context);
    m_mainWindow = window;
    // Asked once the window is on screen, as its first activation settles.
    connect(
        window, &MainWindow::firstShown, this, [this] { askQuestion(); }, Qt::QueuedConnection);
    connect(window, &MainWindow::tileActivated, this, &Application::consult);
    connect(window, &MainWindow::backClicked, this, &Application::returnToGrid);
    // Closing the main window leads to the refer-a-friend window, unless the run is ending.
    connect(window, &MainWindow::closed, this, [this] {
        if (!m_ended)
            showReferFriendWindow();
    });
    FormFactor::show(window);
    return window;
}

ReferFriendWindow* Application::showReferFriendWindow()
{
    auto* window = new ReferFriendWindow(m_context);
    m_referFriendWindow = window;
    connect(window, &ReferFriendWindow::submitted, this, &Application::sendReferral);
    connect(window, &ReferFriendWindow::quitRequested, this, &Application::shutDown);
    FormFactor::show(window);
    return window;
}

void Application::askQuestion(const std::function<void(bool accepted)>& closed)
{
    if (!m_mainWindow || !m_mainWindow->isVisible() || m_questionDialog)
        return;
    auto* dialog = new QuestionDialog(m_mainWindow);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_questionDialog = dialog;
    connect(dialog, &QuestionDialog::questionAsked, this,
            [this](const QString& question) { m_question = question; });
    connect(dialog, &QDialog::finished, this, [this, closed](int result) {
        // Closed: a new question may be asked, though this dialog is deleted a moment later.
        m_questionDialog = nullptr;
        // The main window is the active one again. Not every window system says so (a bare
        // X server does not), so it asks.
        if (m_mainWindow && m_mainWindow->isVisible() && !m_mainWindow->isActiveWindow())
            m_mainWindow->activateWindow();
        if (closed)
            closed(result == QDialog::Accepted);
    });
    // The result page is made while the user reads and types, once the dialog is on screen.
    m_mainWindow->prepareResultPageLater();
    dialog->open();
}

void Application::consult(int cell)
{
    if (const std::optional<Consultation> consultation = Oracle::consult(cell); consultation && m_mainWindow)
        m_mainWindow->showResult(m_question, *consultation);
}

void Application::returnToGrid()
{
    if (!m_mainWindow)
        return;
    // The keyboard user's focus goes back to the grid once the question is settled.
    const bool focusWasOnResult = m_mainWindow->showGrid();
    askQuestion([this, focusWasOnResult](bool accepted) {
        if (focusWasOnResult && m_mainWindow && m_mainWindow->isVisible())
            m_mainWindow->focusGrid();
        // Closed without OK, the question is asked once more; a second close is final.
        if (!accepted)
            QTimer::singleShot(0, this, [this] { askQuestion(); });
    });
}

void Application::sendReferral()
{
    QWidget* parent = m_referFriendWindow;
    if (const std::optional<QString> message = missingFieldMessage(m_context.referral)) {
        MessageBox::critical(parent, *message);
        return;
    }
    m_context.links.setReferralAddress(referralAddress(m_context.referral));
    m_context.links.openReferralAddress();
}

void Application::shutDown()
{
    if (m_ended)
        return;
    m_ended = true;

    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.append(widget);
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->close();

    if (!Platform::EndsRun) {
        // A page is not ended: it starts afresh, with the main window and its question.
        QTimer::singleShot(0, this, [this] {
            m_ended = false;
            start();
        });
        return;
    }
    // Ends the running event loop. Before it has started, main sees hasEnded() instead: an
    // exit() with no loop running would make every later loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

int Application::promoNumberFor(float r)
{
    // Rounded half to even, 2.5 -> 2 and 5.5 -> 6: at r = 1/4 and 3/4 that decides which
    // promotion a user sees.
    return static_cast<int>(std::nearbyint(6.0 * static_cast<double>(r) + 1.0));
}

void Application::drawPromotion()
{
    const int n = promoNumberFor(m_context.random.next());
    m_context.promoNumber = n;
    if (!m_mainWindow)
        return;
    if (n == 2 || n == 4 || n == 6)
        m_mainWindow->bringFullBrandToFront();
    else if (n == 1 || n == 3 || n == 5)
        m_mainWindow->bringCoBrandToFront();
}
