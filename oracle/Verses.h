#pragma once

#include "oracle/Cell.h"

#include <QString>
#include <QStringList>

// The nine verses of the grid and the text on each tile. One source of truth:
// the picture generator draws tiles and cards from here and the tests read it.
namespace Verses {

// The verse in Devanagari with its dandas, as the verse card shows it.
QString text(int verse);
// The words of the verse without punctuation and spaces, for checking tiles against it.
QString letters(int verse);
// Two lines in Latin capitals with diacritics, and two lines of English.
QStringList transliteration(int verse);
QStringList rendering(int verse);

// The tile entry of a cell exactly as the table holds it ("म*" on the marked tile).
QString tileEntry(int cell);
// What is written on the tile, without the mark.
QString tileText(int cell);
// True for the one tile that carries a small asterisk besides its text.
bool tileHasMark(int cell);

constexpr QChar MarkCharacter = u'*';

} // namespace Verses
