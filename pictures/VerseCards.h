#pragma once

#include <QImage>
#include <QSize>

// The nine verse cards as the result page shows them: drawn for the screen's device pixel
// ratio and, once the page has said how large it shows them, stretched to that size (see
// Pictures::card). The card of a tile is prepared from the press that starts its click, on a
// worker thread, so that the click itself finds it ready.
class VerseCards
{
public:
    // The card of a verse (0..8); a null image for any other verse.
    QImage card(int verse) const;
    // Starts making the card of a verse on a worker thread, for a card() that follows soon:
    // card() then waits for that work instead of doing it again. Nothing for a verse outside
    // 0..8 or a card already made or being made.
    void prepare(int verse) const;

    // The size the cards are shown at (device-independent pixels); empty (the default): as stored.
    void setShownSize(QSize size) { m_shownSize = size; }

private:
    QSize m_shownSize;
};
