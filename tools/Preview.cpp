#include "Drawing.h"

#include "oracle/Cell.h"
#include "oracle/Pictures.h"

#include <QPainter>

using namespace Drawing;

namespace {

QImage load(const QDir& assets, const QString& name)
{
    QImage image(assets.filePath(name));
    if (image.isNull())
        throw Failure("preview: cannot read back " + name.toStdString());
    return image;
}

QImage checkerboard(int width, int height)
{
    QImage image = blankPicture(width, height);
    QPainter painter(&image);
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8)
            if ((x / 8 + y / 8) % 2)
                painter.fillRect(x, y, 8, 8, QColor(0xD8, 0xE8, 0xFF));
    return image;
}

} // namespace

namespace Generator {

void writePreviews(const QDir& assets, const QDir& previewDir)
{
    constexpr int TileScale = 3;
    const int tile = Cell::TilePixels * TileScale;
    QImage tiles = blankPicture(tile * Cell::GridSize, tile * Cell::GridSize);
    {
        QPainter painter(&tiles);
        for (int cell = 0; cell < Cell::Count; ++cell)
            painter.drawImage(QRect(Cell::column(cell) * tile, Cell::row(cell) * tile, tile, tile),
                              load(assets, Pictures::tileFileName(cell)));
    }
    writeFile(previewDir, QStringLiteral("tiles-sheet.png"), encodePng(tiles));

    // Each card as the result view shows it (stretched to 398 x 116), and twice that.
    const QSize shown(398, 116);
    QImage cards = blankPicture(shown.width() * 3 + 30, (shown.height() * 2 + 10) * Cell::VerseCount,
                                QColor(0x60, 0x60, 0x60));
    {
        QPainter painter(&cards);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int verse = 0; verse < Cell::VerseCount; ++verse) {
            const QImage card = load(assets, Pictures::cardFileName(verse));
            const int top = verse * (shown.height() * 2 + 10);
            painter.drawImage(QRect(QPoint(10, top), shown), card);
            painter.drawImage(QRect(QPoint(shown.width() + 20, top), shown * 2), card);
        }
    }
    writeFile(previewDir, QStringLiteral("cards-sheet.png"), encodePng(cards));

    constexpr int IconScale = 8;
    const int icon = 32 * IconScale;
    QImage icons = checkerboard(icon * 4 + 50, icon + 20 + 256);
    {
        QPainter painter(&icons);
        const QStringList names = {Pictures::HandPointerFileName, Pictures::HandPointerMonoFileName,
                                   Pictures::ProgramIconFileName, Pictures::ProgramIconPngFileName};
        for (int i = 0; i < names.size(); ++i)
            painter.drawImage(QRect(10 + i * (icon + 10), 10, icon, icon), load(assets, names[i]));
        painter.drawImage(QPoint(10, icon + 15), load(assets, QStringLiteral("packaging/kelvarin-256.png")));
        // The hot spot, marked in red on the enlarged hand.
        painter.fillRect(10 + Pictures::HandHotSpotX * IconScale + IconScale / 2 - 1,
                         10 + Pictures::HandHotSpotY * IconScale + IconScale / 2 - 1, 3, 3, Qt::red);
    }
    writeFile(previewDir, QStringLiteral("icons-sheet.png"), encodePng(icons));
}

} // namespace Generator
