#pragma once

class QAccessibleInterface;

#include <QLabel>
#include <QStringList>

// The picture of a verse card, stretched to its box. The picture is text: the verse in
// Devanagari on one line, its transliteration and its English on two lines each, in three
// bands one above the other. Screen readers meet it as a picture named "Verse card" whose
// description holds those texts, with one line of text for each line of the picture,
// where it stands, so that a flat review reads the card line by line.
class VerseCard : public QLabel
{
    Q_OBJECT

public:
    // How screen readers meet a VerseCard (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    explicit VerseCard(QWidget* parent = nullptr);

    // The verse whose card is shown (0..8), or -1 for none.
    void setVerse(int verse);
    int verse() const { return m_verse; }

    // The card's lines from top to bottom, and the band each stands in.
    QStringList lines() const;
    QRect lineRect(int line) const;

private:
    int m_verse = -1;
};
