/*
 * Builds a strip in the desktop's highlight colours across the top of a given window, holding the
 * window's title and a minimize and a close button when the flags ask for them. An event filter on
 * the window keeps the title text and the bar's width in step with it. The height stays fixed at
 * Height, 26 pixels. A left press on the bar hands the drag to the window system.
 */
#include "ui/TitleBar.h"

#include "ui/Look.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace {

// Each button is a fixed ButtonSize square that never takes focus. Its tooltip repeats its
// accessible name. Its icon comes from the bar's style.
QToolButton* makeButton(QWidget* bar, const QString& name, const QString& accessibleName,
                        QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setIcon(bar->style()->standardIcon(icon, nullptr, bar));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(TitleBar::ButtonSize, TitleBar::ButtonSize);
    return button;
}

} // namespace

TitleBar::TitleBar(QWidget* window, Qt::WindowFlags buttons) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("titleBar"));
    // The desktop's colours and font, whatever the window sets for its own contents.
    setPalette(QApplication::palette());
    setFont(Look::desktopFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);
    setForegroundRole(QPalette::HighlightedText);
    setGeometry(0, 0, window->width(), Height);

    auto* row = new QHBoxLayout(this);
    // The title stands 6 pixels from the left edge; the other sides keep 2, so 22 plus 2 times 2
    // fills the 26-pixel Height exactly.
    row->setContentsMargins(3 * Margin, Margin, Margin, Margin);
    row->setSpacing(Margin);
    m_title = new QLabel(window->windowTitle(), this);
    m_title->setObjectName(QStringLiteral("titleBarTitle"));
    m_title->setForegroundRole(QPalette::HighlightedText);
    // The window's own accessible name already says it.
    m_title->setAccessibleName(QString());
    // A stretch of 1 gives the label all free width, pushing the buttons to the right end.
    row->addWidget(m_title, 1);
    if (buttons & Qt::WindowMinimizeButtonHint) {
        QToolButton* minimize = makeButton(this, QStringLiteral("titleBarMinimize"), tr("Minimize"),
                                           QStyle::SP_TitleBarMinButton);
        connect(minimize, &QToolButton::clicked, this,
                [this] { m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized); });
        row->addWidget(minimize);
    }
    if (buttons & Qt::WindowCloseButtonHint) {
        QToolButton* close =
            makeButton(this, QStringLiteral("titleBarClose"), tr("Close"), QStyle::SP_TitleBarCloseButton);
        // The same close as the window system's close button asks for.
        connect(close, &QToolButton::clicked, m_window, &QWidget::close);
        row->addWidget(close);
    }
    // Installed last because the filter writes to m_title, which must already exist.
    window->installEventFilter(this);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowTitleChange)
            m_title->setText(m_window->windowTitle());
        else if (event->type() == QEvent::Resize)
            resize(m_window->width(), Height);
    }
    // The base result lets the window still receive every event it watches.
    return QWidget::eventFilter(watched, event);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // The window system moves the window while the button is held (on Wayland the only way
    // a window can be moved at all).
    if (event->button() == Qt::LeftButton && m_window->windowHandle() &&
        m_window->windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    // Other buttons, or a window with no handle or a refused move, fall back to the usual
    // handling.
    QWidget::mousePressEvent(event);
}
