#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <optional>

// The verse card list: positions 1..225, position n holds the card of verse (n - 1) mod 9,
// so the position of a cell is cell + 1. The nine cards are made once and shared.
class VerseCardList
{
public:
    static constexpr int FirstPosition = 1;
    static constexpr int LastPosition = 225;
    static constexpr int LastNamedPosition = 217;

    // The card at a position, or nothing for a position outside 1..225.
    std::optional<QImage> card(int position) const;
    // Starts decoding the card of a position on a worker thread, for a card() that follows
    // soon after: it then waits for that decoding instead of decoding the card itself.
    // Nothing for a position outside 1..225 or a card already here.
    void prepareCard(int position) const;

    // The size the cards are shown at (device-independent pixels): from then on card()
    // gives them stretched to it, as a label with scaled contents of that size paints them
    // (see Pictures::card). Empty (the default): as stored.
    void setShownSize(QSize size) { m_shownSize = size; }

    // Which verse a position holds, or nothing outside 1..225.
    static std::optional<int> verseAt(int position);
    // "row_column_ram_<word group>.jpg" for positions 1..217, empty otherwise.
    static QString cardName(int position);

private:
    // The device pixel ratio the cards are drawn for.
    static qreal cardPixelRatio();

    QSize m_shownSize;
    mutable std::array<QImage, 9> m_cards;
};
