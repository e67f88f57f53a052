#pragma once

#include <QMargins>
#include <QObject>

#include <optional>

class QWidget;
class QWindow;

// Makes a fixed-size window hold on to its size and paint whole whatever the window system
// does to it:
// - maximized or made full screen (a title bar's maximize button that the desktop draws
//   anyway, a compositor's key binding), it asks at once to be a normal window again. On
//   Wayland this is what keeps the program alive: a compositor that checks the size it
//   configured (weston) ends a client whose maximized window keeps another size, so a
//   maximized window draws no frame until the compositor has taken that state back.
// - when its frame changes (a Wayland compositor has the program draw the title bar, or
//   takes it away in full screen), the whole window is painted again.
// - on Wayland, which has no stay-on-top, a window that should stay on top asks to be
//   activated when it is shown.
// - on Wayland it has no frame from the window system but a title bar of its own above its
//   contents (see TitleBar), with only the buttons its flags ask for.
class FixedSizeWindow : public QObject
{
    Q_OBJECT

public:
    // Watches the window for as long as it lives. Called in the window's constructor, once
    // its flags are set.
    static void install(QWidget* window);

    // Whether windows installed from now on carry the program's own title bar: by default
    // on Wayland only.
    static void setOwnTitleBars(bool on);
    static bool ownTitleBars();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FixedSizeWindow(QWidget* window);
    void answer(Qt::WindowStates states);
    void repaintWholeOnNewFrame();
    void addTitleBar();

    QWidget* m_window;
    QWindow* m_watched = nullptr;
    QMargins m_frameMargins;
    // The title bar's buttons, when the window gets a title bar of its own.
    std::optional<Qt::WindowFlags> m_titleBarButtons;
};
