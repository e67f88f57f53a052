#pragma once

#include <QPushButton>

// A push button pressed by a click, or by Enter, Return or Space while it has the focus;
// a key presses it when it is released, as Space does any Qt button.
// It is never a default or auto-default button: Enter typed elsewhere (in a text box,
// say) presses nothing. Screen readers hear its text without the access key.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    PushButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    static bool isEnterKey(const QKeyEvent* event);
};
