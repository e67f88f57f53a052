#pragma once

#include <QRect>
#include <QtGlobal>

// A cell index names one tile of the 15 x 15 symbol grid, row-major from 0.
// Read every ninth cell, the grid spells the nine verses: cell = verse + 9 * position.
namespace Cell {

constexpr int GridSize = 15;
constexpr int Count = GridSize * GridSize;
constexpr int VerseCount = 9;
constexpr int PositionsPerVerse = Count / VerseCount;

constexpr bool isValid(int cell)
{
    return cell >= 0 && cell < Count;
}
constexpr int row(int cell)
{
    return cell / GridSize;
}
constexpr int column(int cell)
{
    return cell % GridSize;
}
constexpr int at(int row, int column)
{
    return row * GridSize + column;
}
constexpr int verseNumber(int cell)
{
    return cell % VerseCount;
}
constexpr int versePosition(int cell)
{
    return cell / VerseCount;
}
constexpr int fromVerse(int verse, int position)
{
    return verse + VerseCount * position;
}

// Window geometry is designed in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;
constexpr int twipsToPixels(int twips)
{
    // Round half away from zero so that -100 twips lands on -7 pixels like +100 on +7.
    return twips >= 0 ? (twips * 2 + TwipsPerPixel) / (2 * TwipsPerPixel)
                      : -((-twips * 2 + TwipsPerPixel) / (2 * TwipsPerPixel));
}

constexpr int TileTwips = 525;
constexpr int TileLeftTwips = 30;
constexpr int TileTopTwips = 120;
constexpr int TilePixels = TileTwips / TwipsPerPixel;

// Where the tile of a cell stands on the grid frame, in pixels. Tiles touch without gaps.
inline QRect tileRect(int cell)
{
    return QRect(twipsToPixels(TileLeftTwips) + TilePixels * column(cell),
                 twipsToPixels(TileTopTwips) + TilePixels * row(cell), TilePixels, TilePixels);
}

} // namespace Cell
