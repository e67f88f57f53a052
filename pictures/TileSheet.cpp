/*
 * Checks a column of tiles against a cell-to-tile map and paints the grid from it. The constructor
 * drops both the column and the map when any check fails, and the sheet is then null. draw()
 * stretches each cell's tile from the column into that cell's square of the grid.
 */
#include "pictures/TileSheet.h"

#include "oracle/Cell.h"

#include <QPainter>

#include <utility>

TileSheet::TileSheet(QImage column, QByteArray tileOfCell)
    : m_column(std::move(column)), m_tileOfCell(std::move(tileOfCell))
{
    const int side = m_column.width();
    // A zero-width or null column gives zero tiles instead of a division by zero, and the check
    // below then fails.
    const int tiles = side > 0 ? m_column.height() / side : 0;
    bool valid = m_tileOfCell.size() == Cell::Count && tiles > 0 && m_column.height() == tiles * side;
    for (const char index : std::as_const(m_tileOfCell))
        valid = valid && static_cast<uchar>(index) < tiles;
    if (!valid) {
        m_column = QImage();
        m_tileOfCell.clear();
    }
}

int TileSheet::tileTop(int cell) const
{
    return static_cast<uchar>(m_tileOfCell.at(cell)) * tileSide();
}

void TileSheet::draw(QPainter& painter, const QRectF& grid) const
{
    if (isNull())
        return;
    const qreal shownSide = grid.width() / Cell::GridSize;
    const QSizeF tileSize(tileSide(), tileSide());
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const QRectF target(grid.left() + Cell::column(cell) * shownSide,
                            grid.top() + Cell::row(cell) * shownSide, shownSide, shownSide);
        painter.drawImage(target, m_column, QRectF(QPointF(0, tileTop(cell)), tileSize));
    }
}
