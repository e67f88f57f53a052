#include "ui/FixedSizeWindow.h"

#include "ui/TitleBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>
#include <QWindow>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::optional<bool> ownTitleBarsChosen;

} // namespace

void FixedSizeWindow::setOwnTitleBars(bool on)
{
    ownTitleBarsChosen = on;
}

bool FixedSizeWindow::ownTitleBars()
{
    // On Wayland Qt draws the title bar itself unless the compositor does (KDE, sway), and
    // Qt's offers maximize on every window and minimize on dialogs, whatever their flags
    // say; which side draws it is settled inside Qt's Wayland plugin, out of the program's
    // sight. So on Wayland every window with a title bar draws its own, with the buttons its
    // flags ask for, on every compositor alike.
    return ownTitleBarsChosen.value_or(onWayland());
}

void FixedSizeWindow::install(QWidget* window)
{
    new FixedSizeWindow(window);
}

FixedSizeWindow::FixedSizeWindow(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    if (ownTitleBars() && !(window->windowFlags() & Qt::FramelessWindowHint)) {
        m_titleBarButtons =
            window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // Without the hints for the window system's title bar: Qt drops the frameless hint of
        // a window that asks for buttons.
        const Qt::WindowFlags titleHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                           Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
        window->setWindowFlags((window->windowFlags() & ~titleHints) | Qt::FramelessWindowHint);
    }
}

void FixedSizeWindow::addTitleBar()
{
    // The contents move down by the title bar's height and the window grows by as much:
    // they keep every position relative to each other. A window with a layout is moved by
    // its margins (a main window's menu bar and central widget), one without has its
    // children moved.
    if (m_window->layout()) {
        QMargins margins = m_window->contentsMargins();
        margins.setTop(margins.top() + TitleBar::Height);
        m_window->setContentsMargins(margins);
    } else {
        for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->move(child->pos() + QPoint(0, TitleBar::Height));
        m_window->setFixedSize(m_window->width(), m_window->height() + TitleBar::Height);
    }
    auto* bar = new TitleBar(m_window, *m_titleBarButtons);
    m_titleBarButtons.reset();
    bar->raise();
    bar->show();
}

bool FixedSizeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        // Polished just before it is first shown, with all its contents built (and again
        // whenever a child is added: the title bar comes only once).
        if (event->type() == QEvent::Polish && m_titleBarButtons)
            addTitleBar();
        // The platform's window exists once the widget is shown.
        if (event->type() == QEvent::Show && m_window->windowHandle() &&
            m_window->windowHandle() != m_watched) {
            m_watched = m_window->windowHandle();
            m_watched->installEventFilter(this);
            m_frameMargins = m_watched->frameMargins();
            // Wayland has no request to stay on top, and places windows itself: a window
            // meant to stay in front asks to be made the active one, which a compositor
            // that supports activation grants while the program has the focus.
            if (onWayland() && (m_window->windowFlags() & Qt::WindowStaysOnTopHint))
                m_watched->requestActivate();
        }
    } else if (watched == m_watched && event->type() == QEvent::UpdateRequest) {
        // What Qt posts when the title bar it draws comes or goes.
        repaintWholeOnNewFrame();
    } else if (watched == m_watched && event->spontaneous()) {
        // Only what the window system did (a spontaneous event) is answered here, not the
        // program's own requests.
        if (event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange)
            repaintWholeOnNewFrame();
        if (event->type() == QEvent::WindowStateChange)
            answer(m_watched->windowStates());
    }
    return QObject::eventFilter(watched, event);
}

void FixedSizeWindow::repaintWholeOnNewFrame()
{
    // When a Wayland compositor takes the title bar away (full screen) or has the program
    // draw it (client-side decorations), the window gets a new buffer around contents of the
    // same size, and Qt repaints only what had changed: the rest stays transparent. The
    // whole window is painted again instead.
    const QMargins margins = m_watched->frameMargins();
    if (margins != m_frameMargins) {
        m_frameMargins = margins;
        m_window->update();
    }
}

void FixedSizeWindow::answer(Qt::WindowStates states)
{
    const bool maximized = states & Qt::WindowMaximized;
    // A Wayland compositor checks each frame against the last state the program has
    // acknowledged, and Qt acknowledges a configure at once: a maximized window must be
    // drawn at the size it was given (weston ends a client whose frame keeps another
    // size). So no frame is drawn while maximized, until the compositor has answered the
    // requests below with a state that lets the window keep its size.
    if (onWayland() && maximized == m_window->updatesEnabled())
        m_window->setUpdatesEnabled(!maximized);
    // Asked of the platform window, not the widget: the widget learns of the new state only
    // after this event, and would take the request for a change to the state it still has.
    if (states & Qt::WindowFullScreen) {
        // The compositor forgets a request to leave a state that it has configured but not
        // yet seen drawn (weston): a frame in full screen is shown first.
        if (!maximized)
            m_window->repaint();
        m_watched->setWindowStates(states & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    } else if (maximized) {
        // weston takes a plain "unmaximize" of a window it has configured maximized, but not
        // yet seen drawn so, as nothing to do. Full screen, which a smaller window may fill
        // in part, takes the window out of that state; once the compositor has made it so,
        // the window is drawn and asks to leave full screen as above.
        Qt::WindowStates wanted = states & ~Qt::WindowMaximized;
        if (onWayland())
            wanted |= Qt::WindowFullScreen;
        m_watched->setWindowStates(wanted);
    }
}
