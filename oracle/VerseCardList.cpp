/*
 * Serves the nine verse cards for positions 1..225. verseAt folds a position onto its verse, and
 * card fills that verse's slot of m_cards from Pictures::card on first use. prepareCard asks
 * Pictures to decode a card that is not yet cached ahead of time.
 */
#include "oracle/VerseCardList.h"

#include "oracle/Cell.h"
#include "oracle/Pictures.h"
#include "oracle/Verses.h"

#include <QGuiApplication>

std::optional<int> VerseCardList::verseAt(int position)
{
    if (position < FirstPosition || position > LastPosition)
        return std::nullopt;
    // Position 10 is cell 9, verse 0; position 225 is cell 224, verse 8.
    return Cell::verseNumber(position - 1);
}

std::optional<QImage> VerseCardList::card(int position) const
{
    const auto verse = verseAt(position);
    if (!verse)
        return std::nullopt;
    QImage& cached = m_cards.at(static_cast<std::size_t>(*verse));
    // A failed decoding leaves the slot null, so the next call tries again.
    if (cached.isNull())
        cached = Pictures::card(*verse, cardPixelRatio(), m_shownSize);
    if (cached.isNull())
        return std::nullopt;
    return cached;
}

void VerseCardList::prepareCard(int position) const
{
    const auto verse = verseAt(position);
    if (verse && m_cards.at(static_cast<std::size_t>(*verse)).isNull())
        Pictures::decodeCardAhead(*verse, cardPixelRatio(), m_shownSize);
}

qreal VerseCardList::cardPixelRatio()
{
    // Drawn sharp on the sharpest screen the program may show it on; without a
    // QGuiApplication (a QtCore-only program) the 1x card.
    const auto* gui = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
    return gui ? gui->devicePixelRatio() : 1.0;
}

QString VerseCardList::cardName(int position)
{
    if (position < FirstPosition || position > LastNamedPosition)
        return {};
    const int cell = position - 1;
    // Position 10 is cell 9, at row 0 and column 9, which gives "1_10_ram_" followed by the word
    // group of verse 0.
    return QStringLiteral("%1_%2_ram_%3.jpg")
        .arg(Cell::row(cell) + 1)
        .arg(Cell::column(cell) + 1)
        .arg(Verses::cardWordGroup(Cell::verseNumber(cell)));
}
