#pragma once

class QAccessibleInterface;

#include <QLineEdit>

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
    // How screen readers meet a TextBox (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    explicit TextBox(QWidget* parent = nullptr);
    TextBox(const QString& text, QWidget* parent);

    void setFlatBorder(bool flat);

    // Where a character of the text is drawn, in the box's coordinates (null outside the text).
    QRect characterRect(int offset) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_flatBorder = false;
};
