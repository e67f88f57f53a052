// The built-in pictures: they load from the resource system of the test binary, the 1x
// tiles from the form the build makes of their JPEG files, the 2x tiles and the cards from
// the files themselves (each compared here with the committed file as Qt's JPEG reader
// decodes it, which in a static build shows that the JPEG plugin is linked and imported),
// and their files have the form
// the program relies on (baseline JPEG tiles, progressive JPEG cards, palette hand
// pointers with a transparency mask, transparent PNG icons), each tile, card and hand
// also at 2x. That the committed pictures are what tools/kelvarin-pictures draws is the
// ctest pictures_match_generator.

#include "oracle/Cell.h"
#include "oracle/Verses.h"
#include "pictures/Pictures.h"
#include "pictures/VerseCards.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QThreadPool>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray readResource(const QString& fileName)
{
    return readFile(Pictures::resourcePath(fileName));
}

// The committed pictures under assets/ (the tiles are not embedded as files).
QString committed(const QString& fileName)
{
    const QString root = qEnvironmentVariable("KELVARIN_SOURCE_DIR");
    return root.isEmpty() ? QString() : QDir(root).filePath(QStringLiteral("assets/") + fileName);
}

int byteAt(const QByteArray& data, qsizetype i)
{
    return i < data.size() ? uchar(data[i]) : -1;
}
int big16(const QByteArray& data, qsizetype i)
{
    return byteAt(data, i) << 8 | byteAt(data, i + 1);
}
int little16(const QByteArray& data, qsizetype i)
{
    return byteAt(data, i) | byteAt(data, i + 1) << 8;
}
qint64 little32(const QByteArray& data, qsizetype i)
{
    return qint64(little16(data, i)) | qint64(little16(data, i + 2)) << 16;
}

// What the frame header of a JPEG file says, read from its markers up to the first scan.
struct JpegFrame
{
    bool wellFormed = false; // SOI, length-prefixed segments, a scan, EOI at the end
    QList<int> frameMarkers; // SOFn markers seen (0xC0 baseline, 0xC2 progressive, ...)
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
};

JpegFrame readJpegFrame(const QByteArray& data)
{
    JpegFrame frame;
    if (big16(data, 0) != 0xFFD8 || big16(data, data.size() - 2) != 0xFFD9)
        return frame;
    qsizetype i = 2;
    while (i + 4 <= data.size()) {
        if (byteAt(data, i) != 0xFF)
            return frame;
        const int marker = byteAt(data, i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        const int length = big16(data, i + 2);
        if (length < 2 || i + 2 + length > data.size())
            return frame;
        const bool isFrameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrameHeader) {
            frame.frameMarkers.append(marker);
            frame.precision = byteAt(data, i + 4);
            frame.height = big16(data, i + 5);
            frame.width = big16(data, i + 7);
            frame.components = byteAt(data, i + 9);
        }
        if (marker == 0xDA) { // start of the first scan: every frame header comes before it
            frame.wellFormed = true;
            return frame;
        }
        i += 2 + length;
    }
    return frame;
}

// The single image of an ICO file: ICONDIR, ICONDIRENTRY and BITMAPINFOHEADER fields.
struct IcoHeader
{
    int type = -1;
    int count = 0;
    int entryWidth = -1;
    int entryHeight = -1;
    int entryColours = -1;
    int entryBits = -1;
    qint64 entryBytes = 0;
    qint64 entryOffset = 0;
    qint64 headerSize = 0;
    qint64 bitmapWidth = 0;
    qint64 bitmapHeight = 0;
    int bitmapBits = 0;
    qint64 compression = -1;
};

IcoHeader readIcoHeader(const QByteArray& data)
{
    IcoHeader ico;
    if (data.size() < 6 + 16 + 40 || little16(data, 0) != 0)
        return ico;
    ico.type = little16(data, 2);
    ico.count = little16(data, 4);
    ico.entryWidth = byteAt(data, 6);
    ico.entryHeight = byteAt(data, 7);
    ico.entryColours = byteAt(data, 8);
    ico.entryBits = little16(data, 12);
    ico.entryBytes = little32(data, 14);
    ico.entryOffset = little32(data, 18);
    const qsizetype bmp = ico.entryOffset;
    ico.headerSize = little32(data, bmp);
    ico.bitmapWidth = little32(data, bmp + 4);
    ico.bitmapHeight = little32(data, bmp + 8);
    ico.bitmapBits = little16(data, bmp + 14);
    ico.compression = little32(data, bmp + 16);
    return ico;
}

// Bytes an ICO image needs: header, palette, colour bitmap and AND mask, rows padded to 4 bytes.
qint64 icoImageBytes(int size, int bits)
{
    const auto rowBytes = [](int pixelBits) { return (pixelBits + 31) / 32 * 4; };
    return 40 + 4 * (1 << bits) + rowBytes(size * bits) * size + rowBytes(size) * size;
}

int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

bool isOrange(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 80 && qGreen(c) < 190 && qBlue(c) < 90;
}
bool isReddish(QRgb c)
{
    return qRed(c) > 120 && qGreen(c) < 100 && qBlue(c) < 80;
}
bool isBlue(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 120;
}
bool isMagenta(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) > 140 && qGreen(c) < 110;
}
bool isOrangeBrown(QRgb c)
{
    return qRed(c) > 130 && qGreen(c) > 40 && qGreen(c) < 140 && qBlue(c) < 70;
}

QSize expectedCardSize(int verse)
{
    if (verse == 1)
        return {393, 114};
    if (verse == 2 || verse == 6)
        return {396, 110};
    return {396, 114};
}

// The grid as a tile sheet paints it, at the sheet's own ratio: 525 x 525 device-independent
// pixels.
QImage paintedGrid(const TileSheet& sheet)
{
    QImage grid(QSize(15, 15) * sheet.tileSide(), QImage::Format_RGB32);
    grid.setDevicePixelRatio(sheet.devicePixelRatio());
    grid.fill(Qt::black);
    QPainter painter(&grid);
    sheet.draw(painter, QRectF(0, 0, 525, 525));
    return grid;
}

// One cell's square of a painted grid.
QImage cellOf(const QImage& grid, int cell)
{
    const int side = grid.width() / 15;
    return grid.copy(Cell::column(cell) * side, Cell::row(cell) * side, side, side);
}

// The tile of a cell as the program paints it at a scale (1 or 2).
QImage paintedTile(int cell, int scale)
{
    static QHash<int, QImage> grids;
    if (!grids.contains(scale))
        grids.insert(scale, paintedGrid(Pictures::tileSheet(scale)));
    return cellOf(grids.value(scale), cell);
}

// Where two RGB32 pictures of the same size first differ, or an empty text.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

} // namespace

class tst_Assets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First of all: nothing has asked for the 2x tile sheet yet.
    void tileSheetNowDrawsUpUntil2xIsDecoded();
    // First: no card is decoded yet, so each one here is decoded by the early start.
    void cardsDecodedAhead_data();
    void cardsDecodedAhead();
    void cardsStretchedToTheShownSize_data();
    void cardsStretchedToTheShownSize();
    void resourcesAreRegistered();

    void tileFiles_data();
    void tileFiles();
    void tileSheetHoldsTheDecodedTiles_data();
    void tileSheetHoldsTheDecodedTiles();
    void tileSheetPaintsEachCellsTile_data();
    void tileSheetPaintsEachCellsTile();
    void tilesOfTheSameTextLookAlike_data();
    void tilesOfTheSameTextLookAlike();
    void markedTileCarriesItsAsterisk_data();
    void markedTileCarriesItsAsterisk();

    void cards_data();
    void cards();
    void cardsAreDecodedOnce();
    void verseCards_data();
    void verseCards();
    void filesAmongTheResources_data();
    void filesAmongTheResources();

    void twiceTheSizeAt2x_data();
    void twiceTheSizeAt2x();
    void scaleFollowsTheDevicePixelRatio_data();
    void scaleFollowsTheDevicePixelRatio();
    void requestsOutsideTheSet_data();
    void requestsOutsideTheSet();

    void handPointerFiles_data();
    void handPointerFiles();
    void handPointerIsTransparentAroundTheHand_data();
    void handPointerIsTransparentAroundTheHand();
    void handCursors_data();
    void handCursors();
    void handHotSpotOnEachPlatform_data();
    void handHotSpotOnEachPlatform();

    void programIconFiles_data();
    void programIconFiles();
    void programIcon();
    void windowIcon_data();
    void windowIcon();
};

void tst_Assets::initTestCase()
{
    QVERIFY2(QFileInfo(committed(Pictures::tileFileName(0))).isFile(),
             "KELVARIN_SOURCE_DIR must name the source tree (ctest sets it)");
}

void tst_Assets::tileSheetNowDrawsUpUntil2xIsDecoded()
{
    // A first frame at 2x gets the 1x sheet at once; whoever asked is told on the event
    // loop once the 2x sheet is decoded, unless it is gone by then.
    QObject stays;
    auto leaves = std::make_unique<QObject>();
    int staysTold = 0;
    int leavesTold = 0;
    const TileSheet first = Pictures::tileSheetNow(2.0, &stays, [&] { ++staysTold; });
    Pictures::tileSheetNow(2.0, leaves.get(), [&] { ++leavesTold; });
    leaves.reset();
    QCOMPARE(first.tileSide(), 35);
    QCOMPARE(first.devicePixelRatio(), 1.0);
    QCOMPARE(staysTold, 0);
    QTRY_COMPARE_WITH_TIMEOUT(staysTold, 1, 10000);
    QCOMPARE(leavesTold, 0);

    // From then on the 2x sheet, at once and with nobody told again.
    const TileSheet sharp = Pictures::tileSheetNow(2.0, &stays, [&] { ++staysTold; });
    QCOMPARE(sharp.tileSide(), 70);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QImage expected(committed(Pictures::scaledFileName(Pictures::tileFileName(0), 2)));
    QCOMPARE(cellOf(paintedGrid(sharp), 0), expected.convertToFormat(QImage::Format_RGB32));
    QCoreApplication::processEvents();
    QCOMPARE(staysTold, 1);
    // At 1x nobody waits: the sheet is read in place.
    const TileSheet plain = Pictures::tileSheetNow(1.0, &stays, [&] { ++staysTold; });
    QCOMPARE(plain.tileSide(), 35);
    QCoreApplication::processEvents();
    QCOMPARE(staysTold, 1);
}

void tst_Assets::resourcesAreRegistered()
{
    // The pictures are compiled into the static oracle library; they must be reachable
    // from a binary that links it, without any initialisation of its own.
    QVERIFY(QFileInfo(QStringLiteral(":/assets")).isDir());
    QVERIFY(QFile::exists(Pictures::resourcePath(Pictures::HandPointerFileName)));
    QVERIFY(QFile::exists(Pictures::resourcePath(Pictures::programIconFileName(32))));
    // The 1x tiles reach the program only decoded.
    QVERIFY(!QFile::exists(Pictures::resourcePath(Pictures::tileFileName(0))));
    QVERIFY(!Pictures::card(0).isNull());
    QVERIFY(!Pictures::tileSheet().isNull());
}

void tst_Assets::tileFiles_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("scale");
    for (int cell = 0; cell < Cell::Count; ++cell)
        for (int scale : {1, 2})
            QTest::addRow("%s", qPrintable(Pictures::scaledFileName(Pictures::tileFileName(cell), scale)))
                << cell << scale;
}

void tst_Assets::tileFiles()
{
    QFETCH(int, cell);
    QFETCH(int, scale);
    const QByteArray bytes =
        readFile(committed(Pictures::scaledFileName(Pictures::tileFileName(cell), scale)));
    QVERIFY2(!bytes.isEmpty(), "tile missing from assets/tiles");
    QVERIFY2(bytes.size() > 500 * scale && bytes.size() < 4000 * scale,
             qPrintable(QString::number(bytes.size())));

    const JpegFrame frame = readJpegFrame(bytes);
    QVERIFY(frame.wellFormed);
    QCOMPARE(frame.frameMarkers, QList<int>{0xC0}); // baseline: SOF0, no SOF2
    QCOMPARE(frame.precision, 8);
    QCOMPARE(frame.components, 3);
    QCOMPARE(frame.width, 35 * scale);
    QCOMPARE(frame.height, 35 * scale);

    // The tile as the program has it: golden rim at the edge, orange lettering with a
    // red-orange outline in the middle.
    const QImage tile = paintedTile(cell, scale);
    QCOMPARE(tile.size(), QSize(35, 35) * scale);
    QVERIFY(!tile.isGrayscale());
    const QRgb corner = tile.pixel(0, 0);
    QVERIFY2(qRed(corner) > 120 && qRed(corner) > qGreen(corner) && qGreen(corner) > qBlue(corner) + 40,
             qPrintable(QColor(corner).name()));
    const QRect middle(5 * scale, 5 * scale, 25 * scale, 25 * scale);
    QVERIFY(countPixels(tile, middle, isOrange) >= 8 * scale * scale);
    QVERIFY(countPixels(tile, middle, isReddish) >= 8 * scale * scale);
}

void tst_Assets::tileSheetHoldsTheDecodedTiles_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<int>("tileSide");
    QTest::addColumn<QString>("suffix"); // of the committed JPEG file names
    QTest::newRow("1x") << 1.0 << 35 << QString();
    QTest::newRow("2x") << 2.0 << 70 << QStringLiteral("@2x");
}

void tst_Assets::tileSheetHoldsTheDecodedTiles()
{
    QFETCH(qreal, devicePixelRatio);
    QFETCH(int, tileSide);
    QFETCH(QString, suffix);

    const TileSheet sheet = Pictures::tileSheet(devicePixelRatio);
    QCOMPARE(sheet.tileSide(), tileSide);
    QCOMPARE(sheet.devicePixelRatio(), devicePixelRatio);
    // Every tile painted at its place in the grid, pixel for pixel.
    const QImage grid = paintedGrid(sheet);
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const QString file =
            committed(QStringLiteral("tiles/tile-%1%2.jpg").arg(cell, 3, 10, QLatin1Char('0')).arg(suffix));
        QImageReader reader(file);
        const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!decoded.isNull(), qPrintable(file + QStringLiteral(": ") + reader.errorString()));
        const QString difference = firstDifference(cellOf(grid, cell), decoded);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("cell %1: %2").arg(cell).arg(difference)));
    }
}

namespace {

// Small tile sheets, two pixels a tile, each tile one colour.
constexpr int FixtureSide = 2;
QRgb fixtureColour(int n)
{
    return qRgb(n, 255 - n, 40);
}
QImage tilesOfColours(int columns, int rows, const std::function<QRgb(int column, int row)>& colour)
{
    QImage image(columns * FixtureSide, rows * FixtureSide, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colour(x / FixtureSide, y / FixtureSide));
    return image;
}
QByteArray everyThirdTile(int cells)
{
    QByteArray index;
    for (int cell = 0; cell < cells; ++cell)
        index.append(char(cell % 3));
    return index;
}

} // namespace

void tst_Assets::tileSheetPaintsEachCellsTile_data()
{
    QTest::addColumn<std::function<TileSheet()>>("make");
    // The colour each cell must show; none for a sheet that must come out null.
    QTest::addColumn<std::function<QRgb(int)>>("expected");
    // Drawn up with smoothing, as the first frames at 2x draw the 1x tiles: no tile may
    // take colour from its neighbours in the column.
    QTest::addColumn<bool>("smooth");
    const auto threeTiles = [] {
        return tilesOfColours(1, 3, [](int, int row) { return fixtureColour(row * 100); });
    };
    const std::function<QRgb(int)> none;
    QTest::newRow("each tile once") << std::function<TileSheet()>([=] {
        return TileSheet(threeTiles(), everyThirdTile(Cell::Count));
    }) << std::function<QRgb(int)>([](int cell) { return fixtureColour(cell % 3 * 100); })
                                    << false;
    QTest::newRow("each tile once, drawn up smoothly")
        << std::function<TileSheet()>([=] { return TileSheet(threeTiles(), everyThirdTile(Cell::Count)); })
        << std::function<QRgb(int)>([](int cell) { return fixtureColour(cell % 3 * 100); }) << true;
    QTest::newRow("index past the tiles") << std::function<TileSheet()>([=] {
        QByteArray index = everyThirdTile(Cell::Count);
        index[200] = 3;
        return TileSheet(threeTiles(), index);
    }) << none << false;
    QTest::newRow("an index short") << std::function<TileSheet()>([=] {
        return TileSheet(threeTiles(), everyThirdTile(Cell::Count - 1));
    }) << none << false;
    QTest::newRow("column not whole tiles") << std::function<TileSheet()>([=] {
        return TileSheet(threeTiles().copy(0, 0, FixtureSide, 3 * FixtureSide - 1),
                         everyThirdTile(Cell::Count));
    }) << none << false;
}

void tst_Assets::tileSheetPaintsEachCellsTile()
{
    QFETCH(std::function<TileSheet()>, make);
    QFETCH(std::function<QRgb(int)>, expected);
    QFETCH(bool, smooth);
    const TileSheet sheet = make();
    if (!expected) {
        QVERIFY(sheet.isNull());
        return;
    }
    QCOMPARE(sheet.tileSide(), FixtureSide);
    // Drawn into a grid twice the size: every cell shows its own tile's colour all over.
    QImage grid(QSize(15, 15) * FixtureSide * 2, QImage::Format_RGB32);
    grid.fill(Qt::black);
    {
        QPainter painter(&grid);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        sheet.draw(painter, grid.rect());
    }
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const QRect place(Cell::column(cell) * FixtureSide * 2, Cell::row(cell) * FixtureSide * 2,
                          FixtureSide * 2, FixtureSide * 2);
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                QVERIFY2(grid.pixel(x, y) == expected(cell),
                         qPrintable(QStringLiteral("cell %1 at %2,%3").arg(cell).arg(x).arg(y)));
    }
}

void tst_Assets::tilesOfTheSameTextLookAlike_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

void tst_Assets::tilesOfTheSameTextLookAlike()
{
    QFETCH(qreal, devicePixelRatio);
    const int scale = int(devicePixelRatio);
    // Cells 0 and 8 both show सु (verses 0 and 8, position 0); cell 9 shows नु.
    QCOMPARE(Verses::tileText(0), Verses::tileText(8));
    QVERIFY(firstDifference(paintedTile(0, scale), paintedTile(8, scale)).isEmpty());
    QVERIFY(!firstDifference(paintedTile(0, scale), paintedTile(9, scale)).isEmpty());
}

void tst_Assets::markedTileCarriesItsAsterisk_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

void tst_Assets::markedTileCarriesItsAsterisk()
{
    QFETCH(int, scale);
    // Cell 67 is म with a mark; cell 35 is म without one. They differ in the upper right.
    QVERIFY(Verses::tileHasMark(67));
    QCOMPARE(Verses::tileText(67), Verses::tileText(35));
    const QImage marked = paintedTile(67, scale);
    const QImage plain = paintedTile(35, scale);
    const QRect upperRight(24 * scale, 3 * scale, 8 * scale, 9 * scale);
    QVERIFY(countPixels(marked, upperRight, isReddish) >
            countPixels(plain, upperRight, isReddish) + 4 * scale * scale);
}

void tst_Assets::cardsDecodedAhead_data()
{
    QTest::addColumn<int>("verse");
    QTest::addColumn<int>("scale");
    for (int verse = 0; verse < Cell::VerseCount; ++verse)
        for (const int scale : {1, 2})
            QTest::addRow("%s", qPrintable(Pictures::scaledFileName(Pictures::cardFileName(verse), scale)))
                << verse << scale;
}

void tst_Assets::cardsDecodedAhead()
{
    QFETCH(int, verse);
    QFETCH(int, scale);
    // The previous row's worker may still be winding down; a busy pool starts nothing.
    QVERIFY2(QThreadPool::globalInstance()->waitForDone(5000), "a worker thread was still busy after 5 s");
    QVERIFY(Pictures::decodeCardAhead(verse, scale));
    // Asked for at once, as a consultation does: it waits for the worker or decodes it
    // first itself, and either way gets the committed JPEG file's pixels.
    const QImage card = Pictures::card(verse, scale);
    QCOMPARE(card.devicePixelRatio(), qreal(scale));
    const QImage decoded = QImage::fromData(
        readFile(committed(Pictures::scaledFileName(Pictures::cardFileName(verse), scale))), "jpeg");
    QVERIFY(!decoded.isNull());
    const QString difference = firstDifference(card.convertToFormat(QImage::Format_RGB32),
                                               decoded.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Decoded once: the worker, done now, left the same image, and starts nothing again.
    QVERIFY2(QThreadPool::globalInstance()->waitForDone(5000), "the worker did not finish within 5 s");
    QCOMPARE(Pictures::card(verse, scale).constBits(), card.constBits());
    QVERIFY(!Pictures::decodeCardAhead(verse, scale));
}

void tst_Assets::cardsStretchedToTheShownSize_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<int>("fileScale");
    // What the card is stretched to; empty: the card as its file has it.
    QTest::addColumn<QSize>("stretchedTo");
    QTest::newRow("1x") << 1.0 << QSize(398, 116) << 1 << QSize(398, 116);
    QTest::newRow("2x") << 2.0 << QSize(398, 116) << 2 << QSize(796, 232);
    // The label stretches the 2x card to 597 x 174 itself.
    QTest::newRow("1.5x, as the file has it") << 1.5 << QSize(398, 116) << 2 << QSize();
    QTest::newRow("no shown size, as the file has it") << 1.0 << QSize() << 1 << QSize();
    // After the rows above: the first shown size asked for is the one kept.
    QTest::newRow("a second shown size, as the file has it") << 1.0 << QSize(200, 60) << 1 << QSize();
}

void tst_Assets::cardsStretchedToTheShownSize()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, shownSize);
    QFETCH(int, fileScale);
    QFETCH(QSize, stretchedTo);
    const int verse = 5;
    QImage expected = QImage::fromData(
        readFile(committed(Pictures::scaledFileName(Pictures::cardFileName(verse), fileScale))), "jpeg");
    QVERIFY(!expected.isNull());
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (stretchedTo.isValid())
        expected = expected.scaled(stretchedTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QVERIFY2(QThreadPool::globalInstance()->waitForDone(5000), "a worker thread was still busy after 5 s");
    Pictures::decodeCardAhead(verse, ratio, shownSize);
    const QImage card = Pictures::card(verse, ratio, shownSize);
    QCOMPARE(card.devicePixelRatio(), qreal(fileScale));
    const QString difference = firstDifference(card.convertToFormat(QImage::Format_RGB32), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_Assets::cards_data()
{
    QTest::addColumn<int>("verse");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("size");
    for (int verse = 0; verse < Cell::VerseCount; ++verse) {
        QTest::addRow("%s", qPrintable(Pictures::cardFileName(verse)))
            << verse << 1 << expectedCardSize(verse);
        QTest::addRow("%s", qPrintable(Pictures::scaledFileName(Pictures::cardFileName(verse), 2)))
            << verse << 2 << expectedCardSize(verse) * 2;
    }
}

void tst_Assets::cards()
{
    QFETCH(int, verse);
    QFETCH(int, scale);
    QFETCH(QSize, size);
    const QString file = Pictures::scaledFileName(Pictures::cardFileName(verse), scale);
    const QByteArray bytes = readFile(committed(file));
    QVERIFY2(!bytes.isEmpty(), "card missing from assets/cards");

    const JpegFrame frame = readJpegFrame(bytes);
    QVERIFY(frame.wellFormed);
    QCOMPARE(frame.frameMarkers, QList<int>{0xC2}); // progressive: SOF2 only
    QCOMPARE(frame.components, 3);
    QCOMPARE(QSize(frame.width, frame.height), size);

    const QImage card = Pictures::card(verse, scale);
    QCOMPARE(card.size(), size);
    QCOMPARE(card.devicePixelRatio(), qreal(scale));
    // The program shows exactly the pixels of the committed JPEG, decoded by Qt's reader.
    const QImage decoded = QImage::fromData(bytes, "jpeg");
    QVERIFY(!decoded.isNull());
    const QString difference = firstDifference(card.convertToFormat(QImage::Format_RGB32),
                                               decoded.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(!card.isGrayscale());
    // White background, text in three colours, from top to bottom.
    const int w = card.width();
    const int h = card.height();
    for (const QPoint& p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QVERIFY(qGray(card.pixel(p)) > 230); // white, give or take the JPEG ringing of nearby letters
    const QRect top(0, 0, w, h / 4);
    const QRect middle(0, h * 3 / 10, w, h * 3 / 10);
    const QRect bottom(0, h * 3 / 5, w, h * 2 / 5);
    const int area = scale * scale;
    QVERIFY(countPixels(card, top, isOrangeBrown) > 200 * area);
    QVERIFY(countPixels(card, middle, isMagenta) > 100 * area);
    QVERIFY(countPixels(card, bottom, isBlue) > 200 * area);
    QCOMPARE(countPixels(card, top, isBlue), 0);
    QCOMPARE(countPixels(card, bottom, isOrangeBrown), 0);
    // No letter touches the edges: the text fits inside the card.
    const auto ink = [](QRgb c) { return qGray(c) < 200; };
    QCOMPARE(countPixels(card, QRect(0, 0, 1, h), ink), 0);
    QCOMPARE(countPixels(card, QRect(w - 1, 0, 1, h), ink), 0);
    QCOMPARE(countPixels(card, QRect(0, 0, w, 1), ink), 0);
    QCOMPARE(countPixels(card, QRect(0, h - 1, w, 1), ink), 0);
}

void tst_Assets::cardsAreDecodedOnce()
{
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage first = Pictures::card(3, ratio);
        QVERIFY(!first.isNull());
        QCOMPARE(Pictures::card(3, ratio).constBits(), first.constBits());
    }
    QVERIFY(Pictures::card(3, 1.0).constBits() != Pictures::card(3, 2.0).constBits());
}

void tst_Assets::filesAmongTheResources_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("embedded");
    for (int verse = 0; verse < Cell::VerseCount; ++verse)
        for (const int scale : {1, 2}) {
            const QString name = Pictures::scaledFileName(Pictures::cardFileName(verse), scale);
            QTest::addRow("%s", qPrintable(name)) << name << true;
        }
    // Each different 2x tile once, as the file of the first cell that shows it: cell 8
    // shows the tile of cell 0, cell 10 that of cell 3; cells 1 and 9 tiles of their own.
    QTest::newRow("tile 0 at 2x") << QStringLiteral("tiles/tile-000@2x.jpg") << true;
    QTest::newRow("tile 9 at 2x") << QStringLiteral("tiles/tile-009@2x.jpg") << true;
    QTest::newRow("tile 8 at 2x, as tile 0") << QStringLiteral("tiles/tile-008@2x.jpg") << false;
    QTest::newRow("tile 10 at 2x, as tile 3") << QStringLiteral("tiles/tile-010@2x.jpg") << false;
    QTest::newRow("tile 0 at 1x, decoded") << QStringLiteral("tiles/tile-000.jpg") << false;
}

// The cards and the 2x tiles are in the program as their committed files, byte for byte and
// uncompressed (zlib would take only 4% off a JPEG file, which is then read in place).
void tst_Assets::filesAmongTheResources()
{
    QFETCH(QString, fileName);
    QFETCH(bool, embedded);
    const QResource resource(Pictures::resourcePath(fileName));
    QCOMPARE(resource.isValid(), embedded);
    if (!embedded)
        return;
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(resource.uncompressedData(), readFile(committed(fileName)));
}

void tst_Assets::twiceTheSizeAt2x_data()
{
    // Every committed picture drawn at 1x has its 2x twin beside it, "@2x" before the
    // extension, where Qt looks for it.
    QTest::addColumn<QString>("file1x");
    QTest::addColumn<QString>("file2x");
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const QString name = QStringLiteral("tiles/tile-%1").arg(cell, 3, 10, QLatin1Char('0'));
        QTest::addRow("%s", qPrintable(name))
            << name + QStringLiteral(".jpg") << name + QStringLiteral("@2x.jpg");
    }
    for (int verse = 0; verse < Cell::VerseCount; ++verse) {
        const QString name = QStringLiteral("cards/verse-%1").arg(verse);
        QTest::addRow("%s", qPrintable(name))
            << name + QStringLiteral(".jpg") << name + QStringLiteral("@2x.jpg");
    }
    QTest::newRow("hand") << QStringLiteral("hand.ico") << QStringLiteral("hand@2x.ico");
    QTest::newRow("hand-mono") << QStringLiteral("hand-mono.ico") << QStringLiteral("hand-mono@2x.ico");
}

void tst_Assets::twiceTheSizeAt2x()
{
    QFETCH(QString, file1x);
    QFETCH(QString, file2x);
    const QSize size1x = QImageReader(committed(file1x)).size();
    const QSize size2x = QImageReader(committed(file2x)).size();
    QVERIFY2(size1x.isValid(), qPrintable(file1x + QStringLiteral(" does not read")));
    QVERIFY2(size2x.isValid(), qPrintable(file2x + QStringLiteral(" is missing or does not read")));
    QCOMPARE(size2x, size1x * 2);
    QCOMPARE(Pictures::scaledFileName(file1x, 2), file2x);
}

void tst_Assets::scaleFollowsTheDevicePixelRatio_data()
{
    // Up to 1 the 1x pictures; above 1 the 2x pictures, drawn down where the ratio is smaller.
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<int>("scale");
    QTest::newRow("0.5") << 0.5 << 1;
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("1.25") << 1.25 << 2;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("3") << 3.0 << 2;
}

void tst_Assets::scaleFollowsTheDevicePixelRatio()
{
    QFETCH(qreal, devicePixelRatio);
    QFETCH(int, scale);

    const TileSheet sheet = Pictures::tileSheet(devicePixelRatio);
    QCOMPARE(sheet.tileSide(), 35 * scale);
    QCOMPARE(sheet.devicePixelRatio(), qreal(scale));

    const QImage card = Pictures::card(1, devicePixelRatio);
    QCOMPARE(card.size(), QSize(393, 114) * scale);
    QCOMPARE(card.deviceIndependentSize(), QSizeF(393, 114));

    for (const QCursor& hand :
         {Pictures::handCursor(devicePixelRatio), Pictures::handCursorMono(devicePixelRatio)}) {
        QCOMPARE(hand.pixmap().size(), QSize(32, 32) * scale);
        QCOMPARE(hand.pixmap().devicePixelRatio(), qreal(scale));
    }
}

void tst_Assets::requestsOutsideTheSet_data()
{
    QTest::addColumn<std::function<QImage()>>("request");
    QTest::newRow("card -1") << std::function<QImage()>([] { return Pictures::card(-1); });
    QTest::newRow("card 9") << std::function<QImage()>([] { return Pictures::card(9); });
    QTest::newRow("card 9 at 2x") << std::function<QImage()>([] { return Pictures::card(9, 2.0); });
}

void tst_Assets::requestsOutsideTheSet()
{
    QFETCH(std::function<QImage()>, request);
    QVERIFY(request().isNull());
}

void tst_Assets::handPointerFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("entryColours");
    QTest::newRow("16 colours") << QStringLiteral("hand.ico") << 32 << 4 << 16;
    QTest::newRow("16 colours, 2x") << QStringLiteral("hand@2x.ico") << 64 << 4 << 16;
    QTest::newRow("2 colours") << QStringLiteral("hand-mono.ico") << 32 << 1 << 2;
    QTest::newRow("2 colours, 2x") << QStringLiteral("hand-mono@2x.ico") << 64 << 1 << 2;
}

void tst_Assets::handPointerFiles()
{
    QFETCH(QString, fileName);
    QFETCH(int, size);
    QFETCH(int, bits);
    QFETCH(int, entryColours);

    const QByteArray bytes = readResource(fileName);
    QVERIFY2(!bytes.isEmpty(), "hand pointer missing from the resources");
    const IcoHeader ico = readIcoHeader(bytes);
    QCOMPARE(ico.type, 1);
    QCOMPARE(ico.count, 1);
    QCOMPARE(ico.entryWidth, size);
    QCOMPARE(ico.entryHeight, size);
    QCOMPARE(ico.entryColours, entryColours);
    QCOMPARE(ico.entryBits, bits);
    QCOMPARE(ico.entryOffset, qint64(22));
    QCOMPARE(ico.entryBytes, icoImageBytes(size, bits));
    QCOMPARE(qint64(bytes.size()), ico.entryOffset + ico.entryBytes);
    QCOMPARE(ico.headerSize, qint64(40));
    QCOMPARE(ico.bitmapWidth, qint64(size));
    QCOMPARE(ico.bitmapHeight, qint64(size * 2)); // colour bitmap and mask
    QCOMPARE(ico.bitmapBits, bits);
    QCOMPARE(ico.compression, qint64(0));

    const QImage image(Pictures::resourcePath(fileName));
    QCOMPARE(image.size(), QSize(size, size));
    const int transparent = countPixels(image, image.rect(), [](QRgb c) { return qAlpha(c) == 0; });
    QVERIFY(transparent > size * size / 5 && transparent < size * size * 4 / 5);
}

void tst_Assets::handPointerIsTransparentAroundTheHand_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("shaded");
    QTest::newRow("16 colours") << QStringLiteral("hand.ico") << 1 << true;
    QTest::newRow("16 colours, 2x") << QStringLiteral("hand@2x.ico") << 2 << true;
    QTest::newRow("2 colours") << QStringLiteral("hand-mono.ico") << 1 << false;
    QTest::newRow("2 colours, 2x") << QStringLiteral("hand-mono@2x.ico") << 2 << false;
}

void tst_Assets::handPointerIsTransparentAroundTheHand()
{
    QFETCH(QString, fileName);
    QFETCH(int, scale);
    QFETCH(bool, shaded);
    const QImage hand(Pictures::resourcePath(fileName));
    const int last = 32 * scale - 1;
    QVERIFY(hand.hasAlphaChannel());
    QCOMPARE(qAlpha(hand.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(hand.pixel(last, 0)), 0);
    QCOMPARE(qAlpha(hand.pixel(last, last)), 0);
    // The fingertip (10, 1) at 1x, (20, 2) at 2x, is the top of the hand: opaque black
    // outline there, transparent just above it, white finger below it.
    const QPoint tip = QPoint(10, 1) * scale;
    QCOMPARE(qAlpha(hand.pixel(tip)), 255);
    QCOMPARE(qGray(hand.pixel(tip)), 0);
    QCOMPARE(qAlpha(hand.pixel(tip - QPoint(0, 1))), 0);
    QCOMPARE(countPixels(hand, QRect(0, 0, 32 * scale, tip.y()), [](QRgb c) { return qAlpha(c) != 0; }), 0);
    QCOMPARE(qGray(hand.pixel(tip + QPoint(0, 3 * scale))), 255);
    // The 16-colour hand has grey shading besides black and white; the other has none.
    const int greys = countPixels(hand, hand.rect(),
                                  [](QRgb c) { return qAlpha(c) == 255 && qGray(c) > 60 && qGray(c) < 230; });
    if (shaded)
        QVERIFY(greys > 10 * scale * scale);
    else
        QCOMPARE(greys, 0);
}

void tst_Assets::handCursors_data()
{
    QTest::addColumn<bool>("mono");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<int>("scale");
    QTest::newRow("colour, 1x") << false << 1.0 << 1;
    QTest::newRow("colour, 2x") << false << 2.0 << 2;
    QTest::newRow("two colours, 1x") << true << 1.0 << 1;
    QTest::newRow("two colours, 2x") << true << 2.0 << 2;
}

void tst_Assets::handCursors()
{
    QFETCH(bool, mono);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(int, scale);
    const QCursor hand =
        mono ? Pictures::handCursorMono(devicePixelRatio) : Pictures::handCursor(devicePixelRatio);
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    const QPixmap picture = hand.pixmap();
    QCOMPARE(picture.size(), QSize(32, 32) * scale);
    QCOMPARE(picture.devicePixelRatio(), qreal(scale));
    // These tests run on the offscreen platform, which takes the hot spot as Qt defines
    // it, in device-independent pixels: the fingertip at (10, 1) whatever the scale.
    QCOMPARE(hand.hotSpot(), QPoint(10, 1));
    const QImage image = picture.toImage();
    const QPoint under = hand.hotSpot() * scale;
    QCOMPARE(qAlpha(image.pixel(under)), 255);
    QCOMPARE(qAlpha(image.pixel(under - QPoint(0, 1))), 0);
}

void tst_Assets::handHotSpotOnEachPlatform_data()
{
    // X11 under Qt 6.4 passes the hot spot to the server as it is, in picture pixels
    // (checked with XFixesGetCursorImage under Xvfb); the others count it, as Qt
    // documents, in device-independent pixels.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("xcb, 1x") << QStringLiteral("xcb") << 1 << QPoint(10, 1);
    QTest::newRow("xcb, 2x") << QStringLiteral("xcb") << 2 << QPoint(20, 2);
    QTest::newRow("wayland, 1x") << QStringLiteral("wayland") << 1 << QPoint(10, 1);
    QTest::newRow("wayland, 2x") << QStringLiteral("wayland") << 2 << QPoint(10, 1);
    QTest::newRow("windows, 2x") << QStringLiteral("windows") << 2 << QPoint(10, 1);
    QTest::newRow("offscreen, 2x") << QStringLiteral("offscreen") << 2 << QPoint(10, 1);
}

void tst_Assets::handHotSpotOnEachPlatform()
{
    QFETCH(QString, platform);
    QFETCH(int, scale);
    QFETCH(QPoint, hotSpot);
    QCOMPARE(Pictures::handHotSpot(scale, platform), hotSpot);
}

void tst_Assets::programIconFiles_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("icons/%d.png", size) << size;
}

void tst_Assets::programIconFiles()
{
    QFETCH(int, size);
    const QString name = QStringLiteral("icons/%1.png").arg(size);
    QCOMPARE(Pictures::programIconFileName(size), name);
    const QByteArray bytes = readResource(name);
    QVERIFY2(bytes.startsWith("\x89PNG\r\n\x1a\n"), "not a PNG file in the resources");

    QImage icon;
    QVERIFY(icon.loadFromData(bytes, "png"));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    const int last = size - 1;
    for (const QPoint& corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, 0)), 0); // above the oval ring
    // A black oval ring, wider than high, white inside, a black dot at its centre.
    const auto opaque = [&](qreal x, qreal y) { return icon.pixel(int(x * size / 32), int(y * size / 32)); };
    QCOMPARE(qAlpha(opaque(16, 16)), 255);
    QVERIFY(qGray(opaque(16, 16)) < 40);  // the dot
    QVERIFY(qGray(opaque(23, 16)) > 230); // between dot and ring, right
    QVERIFY(qGray(opaque(16, 11)) > 200); // between dot and ring, above
    QCOMPARE(qAlpha(opaque(23, 16)), 255);
    QVERIFY(qGray(opaque(3.5, 16)) < 80); // the ring, left (edges of the curve blend in)
    QVERIFY(qAlpha(opaque(3.5, 16)) > 200);
}

void tst_Assets::verseCards_data()
{
    QTest::addColumn<int>("verse");
    QTest::addColumn<QString>("file"); // empty: no card
    QTest::newRow("first verse") << 0 << "cards/verse-0.jpg";
    QTest::newRow("verse 4") << 4 << "cards/verse-4.jpg";
    QTest::newRow("last verse") << 8 << "cards/verse-8.jpg";
    QTest::newRow("-1: none") << -1 << QString();
    QTest::newRow("9: none") << 9 << QString();
}

void tst_Assets::verseCards()
{
    QFETCH(int, verse);
    QFETCH(QString, file);
    const VerseCards cards;
    cards.prepare(verse);
    const QImage card = cards.card(verse);
    if (file.isEmpty()) {
        QVERIFY(card.isNull());
        return;
    }
    const QImage decoded = QImage::fromData(readFile(committed(file)), "jpeg");
    QVERIFY(!decoded.isNull());
    const QString difference = firstDifference(card.convertToFormat(QImage::Format_RGB32),
                                               decoded.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_Assets::programIcon()
{
    const QIcon icon = Pictures::programIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // Each size is its own picture, not another size scaled.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage expected = QImage(Pictures::resourcePath(QStringLiteral("icons/%1.png").arg(size)))
                                    .convertToFormat(QImage::Format_ARGB32);
        const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QString difference = firstDifference(shown, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("size %1: %2").arg(size).arg(difference)));
    }
    // Sizes in between come from the next larger picture; nothing grows beyond the largest.
    QCOMPARE(icon.pixmap(20, 20).size(), QSize(20, 20));
    QCOMPARE(icon.actualSize(QSize(20, 20)), QSize(20, 20));
    QCOMPARE(icon.pixmap(512, 512).size(), QSize(256, 256));
    QCOMPARE(icon.actualSize(QSize(512, 512)), QSize(256, 256));
    // At a device pixel ratio of 2 a 32-pixel icon is the 64-pixel picture.
    const QPixmap sharp = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(sharp.size(), QSize(64, 64));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QVERIFY(firstDifference(sharp.toImage().convertToFormat(QImage::Format_ARGB32),
                            QImage(Pictures::resourcePath(QStringLiteral("icons/64.png")))
                                .convertToFormat(QImage::Format_ARGB32))
                .isEmpty());
    // The About dialog's picture: the 32-pixel icon.
    QCOMPARE(Pictures::programIconPixmap().size(), QSize(32, 32));
}

void tst_Assets::windowIcon_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QList<int>>("offered");

    // A window hands X11 every size its icon offers: only those a title bar or task
    // switcher shows, up to 48 pixels times the device pixel ratio.
    QTest::newRow("ratio 1") << 1.0 << QList<int>{16, 24, 32, 48};
    QTest::newRow("ratio 1.5") << 1.5 << QList<int>{16, 24, 32, 48, 64};
    QTest::newRow("ratio 2") << 2.0 << QList<int>{16, 24, 32, 48, 64};
    QTest::newRow("ratio 3") << 3.0 << QList<int>{16, 24, 32, 48, 64, 128};
    QTest::newRow("below 1 counts as 1") << 0.5 << QList<int>{16, 24, 32, 48};
}

void tst_Assets::windowIcon()
{
    QFETCH(qreal, ratio);
    QFETCH(QList<int>, offered);

    const QIcon icon = Pictures::windowIcon(ratio);
    QList<QSize> sizes;
    for (int size : offered)
        sizes.append(QSize(size, size));
    QCOMPARE(icon.availableSizes(), sizes);
    // Each size offered is its own picture, not another size scaled.
    for (int size : offered) {
        const QImage shown = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QString difference =
            firstDifference(shown, QImage(Pictures::resourcePath(QStringLiteral("icons/%1.png").arg(size)))
                                       .convertToFormat(QImage::Format_ARGB32));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("size %1: %2").arg(size).arg(difference)));
    }
}

QTEST_MAIN(tst_Assets)
#include "tst_assets.moc"
