#include "ui/PushButton.h"

#include "ui/Accessibility.h"

#include <QKeyEvent>

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

PushButton::PushButton(const QString& text, QWidget* parent) : PushButton(parent)
{
    setText(text);
}

void PushButton::setText(const QString& text)
{
    QPushButton::setText(text);
    // The access key is a key, not a word of the name.
    setAccessibleName(Accessibility::withoutAccessKey(text));
}

bool PushButton::isEnterKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // A button that is neither default nor auto-default ignores Enter; this one is pressed
    // by it. It goes down now and acts when the key is released: a screen reader reads the
    // key press while this window is still the active one, and a window this button opens
    // comes up after it, so the reader presents that window and then its focused control.
    // (Orca 48, reading a press after the program had already opened a dialog, names the
    // dialog and moves to its focused box without saying it.)
    if (isEnterKey(event) && isEnabled()) {
        event->accept();
        if (!event->isAutoRepeat())
            setDown(true);
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnterKey(event)) {
        event->accept();
        // Only a press that went down here: Enter that opened this page elsewhere and is
        // released over this button presses nothing.
        if (!event->isAutoRepeat() && isDown()) {
            setDown(false);
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}
