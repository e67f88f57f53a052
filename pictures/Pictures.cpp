#include "pictures/Pictures.h"

#include "oracle/Cell.h"
#include "pictures/PictureCache.h"
#include "pictures/TileSheet.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#if QT_CONFIG(thread)
#include <QThreadPool>
#else
#include <QTimer>
#endif

#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

// What the build makes of assets/tiles (kelvarin-decode writes the definitions): the 1x tiles
// decoded, each different tile once, one under the other, in RGB32 rows, and the place of each
// cell's tile among them; every start paints them, so they are read in place, from pages of
// their own, without a decoding step. And for the 2x tiles, whose files are among the
// resources, each different one once: the cell whose file holds each, and the place of each
// cell's tile among them.
namespace BuiltTiles {
extern const int tiles1xCount;
extern const unsigned char tileOfCell1x[];
extern const unsigned char tiles1x[];
extern const int tiles2xCount;
extern const unsigned char tiles2xCells[];
extern const unsigned char tileOfCell2x[];
} // namespace BuiltTiles

namespace Pictures {

namespace {

constexpr int DotsPerMeter96Dpi = 3780;

// A picture marked as drawn at `scale`: device pixel ratio and resolution. Only the
// image's own fields change. Setting them copies the pixels of an image that is shared,
// so a decoded picture is handed over with std::move: a copy of the 2x tiles would add
// 1.8 MiB to the program's peak memory.
QImage atScale(QImage image, int scale)
{
    image.setDevicePixelRatio(scale);
    image.setDotsPerMeterX(DotsPerMeter96Dpi * scale);
    image.setDotsPerMeterY(DotsPerMeter96Dpi * scale);
    return image;
}

// An image over pixels that live as long as the program, in place: over const data, the
// image reads them and would only copy them if someone wrote to it.
QImage embedded(const uchar* pixels, int width, int height, qsizetype lineBytes, int scale)
{
    return atScale(QImage(pixels, width, height, lineBytes, QImage::Format_RGB32), scale);
}

// A JPEG file among the resources as Qt's reader decodes it, in RGB32; a null image if it is
// missing or does not decode. The format is named, so the reader does not ask every image
// plugin whether it knows the file.
QImage readJpeg(const QString& fileName)
{
    QImageReader reader(resourcePath(fileName), "jpeg");
    QImage image = reader.read();
    if (image.format() != QImage::Format_RGB32)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return image;
}

// The 2x tiles, each different one decoded once, one under the other. A null sheet if a
// file is missing or damaged.
TileSheet decodeSheet2x()
{
    const int side = TileSide * 2;
    QImage column(side, side * BuiltTiles::tiles2xCount, QImage::Format_RGB32);
    if (column.isNull())
        return {};
    for (int index = 0; index < BuiltTiles::tiles2xCount; ++index) {
        const QImage tile = readJpeg(scaledFileName(tileFileName(BuiltTiles::tiles2xCells[index]), 2));
        if (tile.size() != QSize(side, side))
            return {};
        for (int y = 0; y < side; ++y)
            std::memcpy(column.scanLine(index * side + y), tile.constScanLine(y), std::size_t(side) * 4);
    }
    return TileSheet(
        atScale(std::move(column), 2),
        QByteArray::fromRawData(reinterpret_cast<const char*>(BuiltTiles::tileOfCell2x), Cell::Count));
}

// Set once the 2x sheet is decoded, by whichever thread decoded it.
std::atomic<bool> sheet2xDecoded = false;

// The tiles at `scale`: the 1x ones in place, the 2x ones decoded on first use and kept
// (from any thread: the first use decodes, a use on another thread meanwhile waits).
TileSheet sheet(int scale)
{
    if (scale == 2) {
        static const TileSheet sheet2x = decodeSheet2x();
        sheet2xDecoded.store(true, std::memory_order_release);
        return sheet2x;
    }
    static const TileSheet sheet1x(
        embedded(BuiltTiles::tiles1x, TileSide, TileSide * BuiltTiles::tiles1xCount, qsizetype(TileSide) * 4,
                 1),
        QByteArray::fromRawData(reinterpret_cast<const char*>(BuiltTiles::tileOfCell1x), Cell::Count));
    return sheet1x;
}

// The cards of every verse at 1x and 2x, each decoded the first time a thread asks for it.
int cardSlot(int verse, int scale)
{
    return verse * 2 + scale - 1;
}

QImage decodeCard(int slot)
{
    const int scale = slot % 2 + 1;
    QImage image = readJpeg(scaledFileName(cardFileName(slot / 2), scale));
    return image.isNull() ? image : atScale(std::move(image), scale);
}

PictureCache& cards()
{
    static PictureCache decoded(Cell::VerseCount * 2, decodeCard);
    return decoded;
}

// The cards stretched to the size they are shown at, for the first shown size asked for;
// null for any other.
PictureCache* shownCards(QSize shownSize)
{
    static const QSize firstSize = shownSize;
    static PictureCache stretched(Cell::VerseCount * 2, [](int slot) {
        const int scale = slot % 2 + 1;
        const QImage image = decodeCard(slot);
        // What QLabel does to a picture with scaled contents when it paints it.
        return image.isNull()
                   ? image
                   : atScale(image.scaled(firstSize * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                             scale);
    });
    return shownSize == firstSize ? &stretched : nullptr;
}

// Where the card of a verse at this ratio and shown size is kept.
PictureCache& cardsFor(qreal devicePixelRatio, QSize shownSize)
{
    // At a fractional ratio the label stretches the 2x card to its own size.
    if (shownSize.isEmpty() || devicePixelRatio != scaleFor(devicePixelRatio))
        return cards();
    PictureCache* stretched = shownCards(shownSize);
    return stretched ? *stretched : cards();
}

// The program icon with the sizes up to `largestOffered` (and always the smallest). Qt reads a
// size's file only when something draws the icon at that size.
QIcon programIconUpTo(int largestOffered)
{
    QIcon icon;
    for (int size : ProgramIconSizes)
        if (size <= largestOffered || icon.isNull())
            icon.addFile(resourcePath(programIconFileName(size)), QSize(size, size));
    return icon;
}

QCursor hand(const QString& fileName, qreal devicePixelRatio)
{
    const int scale = scaleFor(devicePixelRatio);
    QPixmap picture(resourcePath(scaledFileName(fileName, scale)));
    picture.setDevicePixelRatio(scale);
    const QPoint hotSpot = handHotSpot(scale, QGuiApplication::platformName());
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

// The worker threads that decode ahead; none where Qt has no threads (the browser build):
// whoever asks for a picture then decodes it.
QThreadPool* workers()
{
#if QT_CONFIG(thread)
    return QThreadPool::globalInstance();
#else
    return nullptr;
#endif
}

// Who waits for the 2x sheet (tileSheetNow()); touched on the GUI thread only.
struct SheetWaiter
{
    QPointer<QObject> context;
    std::function<void()> whenDecoded;
};
std::vector<SheetWaiter> sheet2xWaiters;
bool sheet2xDecodingStarted = false;

void tellSheet2xWaiters()
{
    for (const SheetWaiter& waiter : std::exchange(sheet2xWaiters, {}))
        if (waiter.context)
            waiter.whenDecoded();
}

// Decodes the 2x sheet away from the frame being painted: on a worker thread, or where
// there is none, on this thread once the event loop has shown the frame. The waiters are
// told on the GUI thread.
void startDecodingSheet2x()
{
#if QT_CONFIG(thread)
    workers()->start([] {
        sheet(2);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &tellSheet2xWaiters, Qt::QueuedConnection);
    });
#else
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        sheet(2);
        tellSheet2xWaiters();
    });
#endif
}

} // namespace

QString resourcePath(const QString& fileName)
{
    return QStringLiteral(":/assets/") + fileName;
}

TileSheet tileSheet(qreal devicePixelRatio)
{
    return sheet(scaleFor(devicePixelRatio));
}

QImage card(int verse, qreal devicePixelRatio, QSize shownSize)
{
    if (verse < 0 || verse >= Cell::VerseCount)
        return {};
    return cardsFor(devicePixelRatio, shownSize).picture(cardSlot(verse, scaleFor(devicePixelRatio)));
}

bool decodeCardAhead(int verse, qreal devicePixelRatio, QSize shownSize)
{
    if (verse < 0 || verse >= Cell::VerseCount)
        return false;
    return cardsFor(devicePixelRatio, shownSize)
        .decodeAhead(cardSlot(verse, scaleFor(devicePixelRatio)), workers());
}

TileSheet tileSheetNow(qreal devicePixelRatio, QObject* context, std::function<void()> whenDecoded)
{
    const int scale = scaleFor(devicePixelRatio);
    if (scale == 1 || sheet2xDecoded.load(std::memory_order_acquire))
        return sheet(scale);
    sheet2xWaiters.push_back({context, std::move(whenDecoded)});
    if (!std::exchange(sheet2xDecodingStarted, true))
        startDecodingSheet2x();
    return sheet(1);
}

QIcon programIcon()
{
    return programIconUpTo(ProgramIconSizes[std::size(ProgramIconSizes) - 1]);
}

QIcon windowIcon(qreal devicePixelRatio)
{
    return programIconUpTo(static_cast<int>(std::lround(WindowIconSize * qMax(1.0, devicePixelRatio))));
}

QPixmap programIconPixmap()
{
    return QPixmap(resourcePath(programIconFileName(32)));
}

QPoint handHotSpot(int scale, QStringView platformName)
{
    const QPoint fingertip(HandHotSpotX, HandHotSpotY);
    return platformName == u"xcb" ? fingertip * scale : fingertip;
}

QCursor handCursor(qreal devicePixelRatio)
{
    return hand(HandPointerFileName, devicePixelRatio);
}

QCursor handCursorMono(qreal devicePixelRatio)
{
    return hand(HandPointerMonoFileName, devicePixelRatio);
}

} // namespace Pictures
