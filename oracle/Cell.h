#pragma once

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

} // namespace Cell
