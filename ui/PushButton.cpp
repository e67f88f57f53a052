#include "ui/PushButton.h"

#include <QKeyEvent>

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // A button that is neither default nor auto-default ignores Enter; this one takes it
    // as Space, with the same pressed look while the click runs.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier) && isEnabled()) {
        event->accept();
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}
