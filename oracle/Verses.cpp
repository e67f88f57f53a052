/*
 * Holds the nine verses and answers every lookup from one table. text, transliteration and
 * rendering read a verse's fields. tileEntry finds a cell's tile by splitting the cell into verse
 * (cell mod 9) and position (cell div 9). tileText and tileHasMark both start from tileEntry and
 * differ only in what they do with the mark character. The strings are UTF-8 literals converted to
 * QString on each call; nothing is cached.
 */
#include "oracle/Verses.h"

#include <array>

namespace {
// One verse: its full text, two transliterated lines, two English lines, and one tile entry for
// each of its grid positions.
struct Verse
{
    const char* text;
    const char* transliteration[2];
    const char* rendering[2];
    // 25 entries, because the 225 cells split evenly over 9 verses.
    std::array<const char*, Cell::PositionsPerVerse> tiles;
};

// Tile texts as the verse is laid over the grid: entry p of verse v stands on cell v + 9 * p.
// The long-a sign alone on a tile is a tile of its own; "म*" carries the grid's one mark.
const std::array<Verse, Cell::VerseCount> VerseTable = {{
    {"सुनु सिय सत्य असीस हमारी। पूजिहि मन कामना तुम्हारी॥",
     {"SUNU SIYA SATYA ASĪSA HAMĀRĪ", "PŪJIHI MANA KĀMANĀ TUMHĀRĪ"},
     {"Hear, Sita, our blessing is true:", "the wish held in your heart will be fulfilled."},
     {"सु", "नु",  "सि", "य", "स", "त्य", "अ", "सी", "स", "ह",  "म", "ा", "री",
      "पू", "जि", "हि", "म", "न", "का", "म", "ना", "तु", "म्ह", "ा", "री"}},
    {"प्रबिसि नगर कीजे सब काजा। हृदयँ राखि कोसलपुर राजा॥",
     {"PRABISI NAGARA KĪJE SABA KĀJĀ", "HṚDAYAṂ RĀKHI KOSALAPURA RĀJĀ"},
     {"Enter the city and carry out every task,", "keeping the King of Kosalpur in your heart."},
     {"प्र", "बि", "सि", "न",  "ग",  "र", "की", "जे", "स", "ब",  "का", "जा", "हृ",
      "द",  "यँ",  "रा", "खि", "को", "स", "ल",  "पु", "र", "रा", "ज",  "ा"}},
    {"उघरहिं अंत न होइ निबाहू। कालनेमि जिमि रावन राहू॥",
     {"UGHARAHIṂ ANTA NA HOI NIBĀHŪ", "KĀLANEMI JIMI RĀVANA RĀHŪ"},
     {"In the end the false are exposed and cannot last,", "as it was with Kalanemi, Ravana and Rahu."},
     {"उ", "घ", "रहिं", "अं",  "त",  "न", "हो", "इ", "नि", "ब", "ा", "हू", "का",
      "ल", "ने", "मि",  "जि", "मि", "र", "ा",  "व", "न",  "र", "ा", "हू"}},
    {"बिधि बस सुजन कुसंगत परहीं। फनि मनि सम निज गुन अनुसरहीं॥",
     {"BIDHI BASA SUJANA KUSAṄGATA PARAHĪṂ", "PHANI MANI SAMA NIJA GUNA ANUSARAHĪṂ"},
     {"By fate the good may fall into bad company,", "yet like the serpent's jewel they keep their virtue."},
     {"बि", "धि",  "बस", "सुज", "न",   "कु", "सं", "ग", "त", "प", "र", "हीं", "फ",
      "नि", "मनि", "स",  "म",  "निज", "गु", "न", "अ", "नु", "स", "र", "हीं"}},
    {"होइहि सोइ जो राम रचि राखा। को करि तर्क बढ़ावै साखा॥",
     {"HOIHI SOI JO RĀMA RACI RĀKHĀ", "KO KARI TARKA BAṚHĀVAI SĀKHĀ"},
     {"Whatever Rama has ordained will come to be;", "why argue and add branches to the matter?"},
     {"हो", "इ", "हि", "सो", "इ",  "जो", "रा", "म*", "र", "चि", "र", "ा", "खा",
      "को", "क", "रि", "त",  "र्क", "ब",  "ढ़",  "ा",  "वै", "स",  "ा", "खा"}},
    {"मुद मंगलमय संत समाजू। जो जग जंगम तीरथराजू॥",
     {"MUDA MAṄGALAMAYA SANTA SAMĀJŪ", "JO JAGA JAṄGAMA TĪRATHARĀJŪ"},
     {"The company of saints is joy and blessing;", "a walking king of pilgrim places in this world."},
     {"मु",  "द", "मं", "ग", "ल", "म", "य",  "सं", "त", "स", "म", "ा", "जू",
      "जो", "ज", "ग", "जं", "ग", "म", "ती", "र", "थ", "र", "ा", "जू"}},
    {"गरल सुधा रिपु करहिं मिताई। गोपद सिंधु अनल सितलाई॥",
     {"GARALA SUDHĀ RIPU KARAHIṂ MITĀĪ", "GOPADA SINDHU ANALA SITALĀĪ"},
     {"Poison becomes nectar and enemies turn friends;",
      "the ocean shrinks to a hoofprint, fire turns cool."},
     {"ग",  "र", "ल", "सु",  "धा", "रि", "पु", "क", "र",  "हिं", "मि", "ता", "ई",
      "गो", "प", "द", "सिं", "धु",  "अ",  "न", "ल", "सि", "त",  "ला", "ई"}},
    {"बरुन कुबेर सुरेस समीरा। रन सन्मुख धरि काहुँ न धीरा॥",
     {"BARUNA KUBERA SURESA SAMĪRĀ", "RANA SANMUKHA DHARI KĀHUṂ NA DHĪRĀ"},
     {"Varuna, Kubera, Indra and the Wind god:", "none stood firm when facing him in battle."},
     {"ब", "रु", "न",  "कु", "बे", "र",  "सु", "रे", "स", "स", "मी", "रा", "र",
      "न", "स", "न्मु", "ख", "ध", "रि", "क", "ा", "हुँ", "न", "धी", "रा"}},
    {"सुफल मनोरथ होहुँ तुम्हारे। रामु लखनु सुनि भए सुखारे॥",
     {"SUPHALA MANORATHA HOHUṂ TUMHĀRE", "RĀMU LAKHANU SUNI BHAE SUKHĀRE"},
     {"May all the wishes of your heart bear fruit.", "Rama and Lakshmana rejoiced to hear it."},
     {"सु", "फ", "ल", "म", "नो", "र",  "थ", "हो", "हुँ", "तु", "म्हा", "रे", "रा",
      "मु", "ल", "ख", "नु", "सु",  "नि", "भ", "ए",  "सु", "ख", "ा",   "रे"}},
}};

const Verse& verse(int v)
{
    // at throws std::out_of_range for a verse outside 0..8; the public functions that take a verse
    // number do no check of their own.
    return VerseTable.at(static_cast<std::size_t>(v));
}

} // namespace

namespace Verses {

QString text(int v)
{
    return QString::fromUtf8(verse(v).text);
}

QString letters(int v)
{
    QString result = text(v);
    // Removes the danda, the double danda and the spaces; every other character stays, vowel signs
    // included, so the result can be compared with the tile entries joined in order.
    result.remove(u'।').remove(u'॥').remove(u' ');
    return result;
}

QStringList transliteration(int v)
{
    return {QString::fromUtf8(verse(v).transliteration[0]), QString::fromUtf8(verse(v).transliteration[1])};
}

QStringList rendering(int v)
{
    return {QString::fromUtf8(verse(v).rendering[0]), QString::fromUtf8(verse(v).rendering[1])};
}

QString tileEntry(int cell)
{
    // Only the cell is checked: for any cell in 0..224 the verse is 0..8 and the position 0..24,
    // so the lookups below stay in range.
    if (!Cell::isValid(cell))
        return {};
    const auto& tiles = verse(Cell::verseNumber(cell)).tiles;
    // Cell 43: verse 43 mod 9 = 7 and position 43 / 9 = 4, so this is entry 4 of verse 7.
    return QString::fromUtf8(tiles.at(static_cast<std::size_t>(Cell::versePosition(cell))));
}

QString tileText(int cell)
{
    QString entry = tileEntry(cell);
    // Removes every asterisk; the table has one, on entry 7 of verse 4, which is cell 4 + 9 * 7 =
    // 67.
    entry.remove(MarkCharacter);
    return entry;
}

bool tileHasMark(int cell)
{
    // With this table, true for cell 67 alone; false for cells off the grid, whose entry is empty.
    return tileEntry(cell).contains(MarkCharacter);
}

} // namespace Verses
