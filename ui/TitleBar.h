#pragma once

#include <QWidget>

class QLabel;

// The program's own title bar, for a frameless window whose window system would otherwise
// draw one offering more than the window has (Qt's title bar on Wayland offers maximize on
// every window). It shows the window's title and only the buttons the window's flags ask
// for: minimize (Qt::WindowMinimizeButtonHint) and close (Qt::WindowCloseButtonHint).
// Dragging it moves the window through the window system. Its buttons take no keyboard
// focus, like a window manager's; screen readers know them by name.
class TitleBar : public QWidget
{
    Q_OBJECT

public:
    // Buttons are square and this wide; the bar keeps this much free around them.
    static constexpr int ButtonSize = 22;
    static constexpr int Margin = 2;
    static constexpr int Height = ButtonSize + 2 * Margin;

    // Lies across the top of `window`, `buttons` being the window's flags for them.
    TitleBar(QWidget* window, Qt::WindowFlags buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_window;
    QLabel* m_title;
};
