#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>

class QWidget;

// What screen readers are told beyond what Qt tells them by itself.
namespace Accessibility {

// Registers how screen readers meet the program's own widgets: the grid's tiles, the verse
// card's lines, the text boxes, the links, the panels and the refer-a-friend window. Called
// once, before the first window (main does; so do tests that read what screen readers get).
void installAccessibleFactories();

// A control's text as a name to be spoken: without the access key's marks. Where the
// language writes the key's letter apart, "वापस (&B)", the letter in brackets goes too.
QString withoutAccessKey(const QString& text);

// Makes screen readers meet a page that has just come to the front afresh. Qt reports
// only "showing" when a hidden control is shown again, never "visible", and a screen
// reader that met a control while it was hidden keeps taking it for an invisible one: its
// flat review then skips the page. New identities for the page and everything on it make
// the reader ask again. Call it after showing the page and before moving the focus into it.
void renewIdentities(QWidget* root);

// A part of a widget that screen readers meet as an element of its own, with no widget of its
// own behind it (a tile of the grid, a line of the verse card): a leaf, child of its widget's
// interface, in its widget's window. Subclasses give its role, text, place and state.
class PartAccessible : public QAccessibleInterface
{
public:
    explicit PartAccessible(QWidget* owner) : m_owner(owner) {}

    bool isValid() const override { return !m_owner.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // The part's rectangle in its widget, on the screen.
    QRect onScreen(const QRect& inOwner) const
    {
        return m_owner ? QRect(m_owner->mapToGlobal(inOwner.topLeft()), inOwner.size()) : QRect();
    }

    QPointer<QWidget> m_owner;
};

} // namespace Accessibility
