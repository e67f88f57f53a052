#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

class QContextMenuEvent;
class QKeyEvent;

// Text boxes that type only what the user meant as text.
//
// An Alt or Meta combination that no access key takes (Alt+H with no "&H" anywhere) would
// otherwise reach the focused box and be typed as its letter. These boxes refuse such a key
// press and let it go on to their window. AltGr is not Alt: on X11 it is the third-level
// shift, which Qt reports as the group-switch modifier, so AltGr+Q on a German layout still
// types "@".
// Editing keys with Alt (Alt+Backspace undoes) and everything else behave as in any box.
namespace TextBoxKeys {
// True when the key press would type text while Alt or Meta is held.
bool isAltText(const QKeyEvent* event);
} // namespace TextBoxKeys

// A single-line text box. Optionally drawn flat: no sunken edge, a one-pixel line in the
// palette's dark colour around it, and the text inset by that line and two pixels. Screen
// readers read its whole text whenever the focus enters it.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);
    TextBox(const QString& text, QWidget* parent);

    void setFlatBorder(bool flat);
    bool hasFlatBorder() const { return m_flatBorder; }

    // Where a character of the text is drawn, in the box's coordinates (null outside the text).
    QRect characterRect(int offset) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_flatBorder = false;
};

// A multi-line text box with an upper bound on its length, which QPlainTextEdit lacks.
// Typing, pasting, dropping and input methods are all cut to the bound, keeping the text
// before and after the insertion point and dropping the end of what was inserted.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    // The most characters (UTF-16 code units, as QLineEdit::maxLength counts them) the box
    // holds; 0 for no bound.
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cutToMaxLength(int position, int added);

    int m_maxLength = 0;
    bool m_cutting = false;
    // Where the last change of the document inserted text, until it is checked.
    int m_pendingPosition = -1;
    int m_pendingAdded = 0;
};
