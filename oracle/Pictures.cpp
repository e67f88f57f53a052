#include "oracle/Pictures.h"

#include "oracle/Cell.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <array>
#include <cmath>

// The tiles and verse cards, decoded from assets/ at build time (kelvarin-decode writes
// their definitions), in RGB32 rows: the tile sheets with every tile of the grid in its
// place, and each card at 1x and 2x with its size at 1x. Each picture starts on a page of
// its own, so a run reads only the pictures it shows, at the scale it shows them.
namespace DecodedPictures {
extern const unsigned char sheet1x[];
extern const unsigned char sheet2x[];
extern const unsigned char* const cards1x[];
extern const unsigned char* const cards2x[];
extern const int cardWidths[];
extern const int cardHeights[];
} // namespace DecodedPictures

namespace Pictures {

namespace {

constexpr int DotsPerMeter96Dpi = 3780;

// An image over embedded pixels, in place: over const data, the image reads them and
// would only copy them if someone wrote to it.
QImage embedded(const unsigned char* pixels, int width, int height, qsizetype lineBytes, int scale)
{
    QImage image(pixels, width, height, lineBytes, QImage::Format_RGB32);
    // Only the image's own fields change: the pixels stay shared.
    image.setDevicePixelRatio(scale);
    image.setDotsPerMeterX(DotsPerMeter96Dpi * scale);
    image.setDotsPerMeterY(DotsPerMeter96Dpi * scale);
    return image;
}

// The pixels of the rectangle of the sheet at `scale` whose top left is (x, y), in place.
QImage sheetPart(int scale, int x, int y, int width, int height)
{
    const unsigned char* sheet = scale == 2 ? DecodedPictures::sheet2x : DecodedPictures::sheet1x;
    const qsizetype lineBytes = qsizetype(Cell::TilePixels) * Cell::GridSize * scale * 4;
    return embedded(sheet + y * lineBytes + qsizetype(x) * 4, width, height, lineBytes, scale);
}

// The program icon, reading each size's PNG the first time it is asked for. Qt's own
// QIcon::addFile reads every file as it is added.
class ProgramIconEngine : public QIconEngine
{
public:
    // Offers the sizes up to `largestOffered`; any size can still be drawn.
    explicit ProgramIconEngine(int largestOffered = largestSize()) : m_largestOffered(largestOffered) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state)
        const QSize wanted = actualSize(size, mode, state);
        if (wanted.isEmpty())
            return {};
        QImage image = picture(bestSize(qMax(wanted.width(), wanted.height())));
        if (image.size() != wanted)
            image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled)
            image = greyedOut(image);
        return QPixmap::fromImage(image);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Square, and never larger than the largest picture (as Qt's icons do).
        const int side = qMin(qMin(size.width(), size.height()), largestSize());
        return side > 0 ? QSize(side, side) : QSize();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap image = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        image.setDevicePixelRatio(ratio);
        const QSizeF shown = QSizeF(image.size()) / ratio;
        painter->drawPixmap(QRectF(QPointF(rect.x() + (rect.width() - shown.width()) / 2,
                                           rect.y() + (rect.height() - shown.height()) / 2),
                                   shown),
                            image, QRectF(image.rect()));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (int size : ProgramIconSizes)
            if (size <= m_largestOffered || sizes.isEmpty())
                sizes.append(QSize(size, size));
        return sizes;
    }

    QString key() const override { return QStringLiteral("KelvarinProgramIcon"); }
    QIconEngine* clone() const override { return new ProgramIconEngine(m_largestOffered); }
    bool isNull() override { return false; }

private:
    static int largestSize() { return ProgramIconSizes[std::size(ProgramIconSizes) - 1]; }

    int m_largestOffered;

    // The smallest picture at least `side` pixels wide, or the largest.
    static int bestSize(int side)
    {
        for (int size : ProgramIconSizes)
            if (size >= side)
                return size;
        return largestSize();
    }

    // Each size is read once per run and then shared by every icon made here.
    static QImage picture(int size)
    {
        static std::array<QImage, std::size(ProgramIconSizes)> pictures;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (ProgramIconSizes[i] != size)
                continue;
            if (pictures[i].isNull())
                pictures[i] = QImage(resourcePath(programIconFileName(size)))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            return pictures[i];
        }
        return {};
    }

    // Grey at half strength, the usual look of a disabled icon.
    static QImage greyedOut(const QImage& source)
    {
        QImage image = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = 128 + qGray(line[x]) / 2;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
            }
        }
        return image;
    }
};

QCursor hand(const QString& fileName, qreal devicePixelRatio)
{
    const int scale = scaleFor(devicePixelRatio);
    QPixmap picture(resourcePath(scaledFileName(fileName, scale)));
    picture.setDevicePixelRatio(scale);
    const QPoint hotSpot = handHotSpot(scale, QGuiApplication::platformName());
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

} // namespace

QString resourcePath(const QString& fileName)
{
    return QStringLiteral(":/assets/") + fileName;
}

QImage tileSheet(qreal devicePixelRatio)
{
    const int scale = scaleFor(devicePixelRatio);
    const int side = Cell::TilePixels * Cell::GridSize * scale;
    return sheetPart(scale, 0, 0, side, side);
}

QImage tile(int cell, qreal devicePixelRatio)
{
    if (!Cell::isValid(cell))
        return {};
    const int scale = scaleFor(devicePixelRatio);
    const int side = Cell::TilePixels * scale;
    return sheetPart(scale, Cell::column(cell) * side, Cell::row(cell) * side, side, side);
}

QImage card(int verse, qreal devicePixelRatio)
{
    if (verse < 0 || verse >= Cell::VerseCount)
        return {};
    const int scale = scaleFor(devicePixelRatio);
    const int width = DecodedPictures::cardWidths[verse] * scale;
    const int height = DecodedPictures::cardHeights[verse] * scale;
    const unsigned char* pixels = (scale == 2 ? DecodedPictures::cards2x : DecodedPictures::cards1x)[verse];
    return embedded(pixels, width, height, qsizetype(width) * 4, scale);
}

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

QIcon windowIcon(qreal devicePixelRatio)
{
    return QIcon(
        new ProgramIconEngine(static_cast<int>(std::lround(WindowIconSize * qMax(1.0, devicePixelRatio)))));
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
