#include "ui/FixedSizeWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void FixedSizeWindow::install(QWidget* window)
{
    new FixedSizeWindow(window);
}

FixedSizeWindow::FixedSizeWindow(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool FixedSizeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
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
    // Asked of the platform window, not the widget: the widget learns of the new state only
    // after this event, and would take the request for a change to the state it still has.
    if (states & Qt::WindowFullScreen) {
        // The compositor forgets a request to leave a state that it has configured but not
        // yet seen drawn (weston): a frame in full screen is shown first.
        m_window->repaint();
        m_watched->setWindowStates(states & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    } else if (states & Qt::WindowMaximized) {
        // A Wayland compositor that has configured the window maximized and seen it
        // acknowledged takes a plain "unmaximize" as nothing to do (weston) and ends the
        // client at its next frame, which keeps the old size. Full screen, which a smaller
        // window may fill in part, takes the window out of that state; once the compositor
        // has made it so, the window asks to leave full screen as above.
        Qt::WindowStates wanted = states & ~Qt::WindowMaximized;
        if (onWayland())
            wanted |= Qt::WindowFullScreen;
        m_watched->setWindowStates(wanted);
    }
}
