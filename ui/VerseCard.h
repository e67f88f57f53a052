#pragma once

class QAccessibleInterface;

#include <QLabel>
#include <QStringList>

// The picture of a verse card, stretched to its box. The picture is text: the verse in
// Devanagari on one line, its transliteration and its English on two lines each, in three
// bands one above the other. Screen readers meet it as a picture named "Verse card" whose
// description holds those texts, with one line of text for each line of the picture,
// where it stands, so that a flat review reads the card line by line.
//
// Drawn as text (a compact form's card), it sets those lines itself in the card's colours,
// centred and wrapped to its width, as high as they need: sharp on any screen, at the size of
// the other texts.
class VerseCard : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool drawnAsText READ isDrawnAsText WRITE setDrawnAsText)

public:
    // How screen readers meet a VerseCard (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    explicit VerseCard(QWidget* parent = nullptr);

    // The verse whose card is shown (0..8), or -1 for none.
    void setVerse(int verse);
    int verse() const { return m_verse; }

    bool isDrawnAsText() const { return m_drawnAsText; }
    void setDrawnAsText(bool text);

    // The card's lines from top to bottom, and where each stands.
    QStringList lines() const;
    QRect lineRect(int line) const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TextLine
    {
        QString text;
        QFont font;
        QColor colour;
        // Where the line stands in a card of that width.
        QRect rect;
    };
    // The lines as text, laid out in a card `width` pixels wide.
    QList<TextLine> textLines(int width) const;

    int m_verse = -1;
    bool m_drawnAsText = false;
};
