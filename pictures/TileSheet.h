#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>

class QPainter;

// Every tile of the grid at one scale, as the grid paints them: each different tile once,
// one under the other in a column, and the place of each cell's tile in that column. 97
// different tiles serve the 225 cells, so the column takes less than half the memory of
// a picture of the whole grid. The 1x column is read in place from the program's own
// pages; the 2x one is decoded at run time. A value: copies share the pixels.
class TileSheet
{
public:
    TileSheet() = default;
    // `column`: tiles of column.width() pixels a side, one under the other; `tileOfCell`:
    // for each cell (0..224), the place of its tile in the column. A null sheet if the
    // column is not whole tiles, an index is out of it, or the count is not one per cell.
    TileSheet(QImage column, QByteArray tileOfCell);

    bool isNull() const { return m_column.isNull(); }
    qreal devicePixelRatio() const { return m_column.devicePixelRatio(); }
    // A tile's side in pixels.
    int tileSide() const { return m_column.width(); }

    // Paints every tile at its place in `grid`, a square of 15 tiles a side in the painter's
    // coordinates, with the painter's render hints.
    void draw(QPainter& painter, const QRectF& grid) const;

private:
    // The first row of a cell's tile in the column.
    int tileTop(int cell) const;

    QImage m_column;
    QByteArray m_tileOfCell;
};
