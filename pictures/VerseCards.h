#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The colours of a verse card's three bands: the verse in Devanagari, its transliteration and
// its English, as the cards are drawn and as a page that sets the card's lines as text has them.
namespace CardColours {
constexpr QRgb Verse = 0xFFB04E08;           // orange-brown
constexpr QRgb Transliteration = 0xFFC000B4; // magenta
constexpr QRgb Rendering = 0xFF1028C8;       // blue
} // namespace CardColours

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
    // Whether the cards are shown as pictures (the default). A page that sets the card's lines
    // as text makes none: prepare() does nothing then.
    void setShownAsPictures(bool pictures) { m_shownAsPictures = pictures; }

private:
    QSize m_shownSize;
    bool m_shownAsPictures = true;
};
