#pragma once

#include <QMargins>
#include <QObject>

class QWidget;
class QWindow;

// Keeps a fixed-size window at its size when the window system maximizes it or makes it
// full screen (a title bar's maximize button that the desktop draws anyway, a compositor's
// key binding): the window asks at once to be a normal window again. On Wayland this is
// what keeps the program alive: a compositor that checks the size it configured (weston)
// ends a client whose maximized window keeps another size, at its next frame.
class KeepSize : public QObject
{
    Q_OBJECT

public:
    // Watches the window for as long as it lives.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeepSize(QWidget* window);
    void answer(Qt::WindowStates states);
    void repaintWholeOnNewFrame();

    QWidget* m_window;
    QWindow* m_watched = nullptr;
    QMargins m_frameMargins;
};
