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
    explicit PushButton(QWidget* parent = nullptr);
    PushButton(const QString& text, QWidget* parent);

    // Sets the text, and the name screen readers hear: the text without its access key
    // ("वापस (&B)" is spoken "वापस"). Forms set a button's text through this.
    void setText(const QString& text);

    // A button whose text wraps onto further lines where its width ends, growing in height
    // (a compact form's long button); off by default.
    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static bool isEnterKey(const QKeyEvent* event);
    // The room around the text, as the style draws a button.
    QSize textMargins() const;

    bool m_wordWrap = false;
};
