#include "Drawing.h"

#include "oracle/Cell.h"
#include "pictures/Pictures.h"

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
    // The grid three times enlarged from the 1x tiles, and from the 2x tiles at 1.5 times.
    for (int scale : PictureScales) {
        constexpr int Shown = Pictures::TileSide * 3;
        QImage tiles = blankPicture(Shown * Cell::GridSize, Shown * Cell::GridSize);
        {
            QPainter painter(&tiles);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1);
            for (int cell = 0; cell < Cell::Count; ++cell)
                painter.drawImage(
                    QRect(Cell::column(cell) * Shown, Cell::row(cell) * Shown, Shown, Shown),
                    load(assets, Pictures::scaledFileName(Pictures::tileFileName(cell), scale)));
        }
        writeFile(previewDir, QStringLiteral("tiles-sheet-%1x.png").arg(scale), encodePng(tiles));
    }

    // Each card as the result view shows it (stretched to 398 x 116), twice that from the
    // 1x card, and twice that from the 2x card.
    const QSize shown(398, 116);
    QImage cards = blankPicture(shown.width() * 5 + 40, (shown.height() * 2 + 10) * Cell::VerseCount,
                                QColor(0x60, 0x60, 0x60));
    {
        QPainter painter(&cards);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int verse = 0; verse < Cell::VerseCount; ++verse) {
            const QImage card = load(assets, Pictures::cardFileName(verse));
            const QImage card2x = load(assets, Pictures::scaledFileName(Pictures::cardFileName(verse), 2));
            const int top = verse * (shown.height() * 2 + 10);
            painter.drawImage(QRect(QPoint(10, top), shown), card);
            painter.drawImage(QRect(QPoint(shown.width() + 20, top), shown * 2), card);
            painter.drawImage(QRect(QPoint(shown.width() * 3 + 30, top), shown * 2), card2x);
        }
    }
    writeFile(previewDir, QStringLiteral("cards-sheet.png"), encodePng(cards));

    // The hands eight times enlarged from 1x and four times from 2x, the hot spot marked
    // in red; then the program icon at every size, on a checkerboard that shows its
    // transparency.
    constexpr int HandShown = 32 * 8;
    QImage icons = checkerboard(HandShown * 4 + 50, HandShown + 20 + 256 + 10);
    {
        QPainter painter(&icons);
        int left = 10;
        for (const QString& name : {Pictures::HandPointerFileName, Pictures::HandPointerMonoFileName}) {
            for (int scale : PictureScales) {
                painter.drawImage(QRect(left, 10, HandShown, HandShown),
                                  load(assets, Pictures::scaledFileName(name, scale)));
                const int pixel = HandShown / 32;
                painter.fillRect(left + Pictures::HandHotSpotX * pixel + pixel / 2 - 1,
                                 10 + Pictures::HandHotSpotY * pixel + pixel / 2 - 1, 3, 3, Qt::red);
                left += HandShown + 10;
            }
        }
        left = 10;
        for (int size : Pictures::ProgramIconSizes) {
            painter.drawImage(QPoint(left, HandShown + 20),
                              load(assets, Pictures::programIconFileName(size)));
            left += size + 10;
        }
    }
    writeFile(previewDir, QStringLiteral("icons-sheet.png"), encodePng(icons));
}

} // namespace Generator
