#include "ui/PushButton.h"

#include "ui/Accessibility.h"

#include <QKeyEvent>

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAutoDefault(false);
    setDefault(false);
    // "वापस (&B)" is spoken "वापस": the access key is a key, not a word of the name.
    setAccessibleName(Accessibility::withoutAccessKey(text));
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // A button that is neither default nor auto-default ignores Enter; this one is
    // pressed by it at once, as a click would press it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier) && isEnabled()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
