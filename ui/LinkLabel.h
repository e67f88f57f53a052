#pragma once

class QAccessibleInterface;

#include <QLabel>

// A text that opens something when pressed, like a link on a web page: a left click
// released over it, or Enter, Return or Space while it has the focus. It takes the focus
// with Tab (never with a click, so the mouse user's focus stays where it was), draws a
// dotted focus mark around its text while focused, and is a link with a press action
// for screen readers. At rest it looks like the plain label it replaces.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    // How screen readers meet a LinkLabel (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};
