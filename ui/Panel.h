#pragma once

#include <QAccessible>
#include <QFrame>

// A frame that groups other controls, as screen readers should meet it: a panel
// (Grouping), named by what it holds and presented with its texts when the focus enters
// it, or a plain container they pass over (Client). A QFrame would be announced as a
// "frame", the word screen readers keep for windows.
class Panel : public QFrame
{
    Q_OBJECT

public:
    // How screen readers meet a Panel (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    // A container screen readers pass over, until setAccessibleRole says otherwise.
    explicit Panel(QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const { return m_role; }
    // Client or Grouping; set before screen readers first meet the panel.
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }

private:
    QAccessible::Role m_role = QAccessible::Client;
};
