// The built-in pictures: they load from the resource system of the test
// binary, and their files have the form the program relies on (baseline JPEG tiles,
// progressive JPEG cards, palette icons with a transparency mask). That the committed
// pictures are what tools/kelvarin-pictures draws is the ctest pictures_match_generator.

#include "oracle/Cell.h"
#include "oracle/Pictures.h"
#include "oracle/Verses.h"

#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QtTest>

namespace {

QByteArray readResource(const QString& fileName)
{
    QFile file(Pictures::resourcePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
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
bool isWhite(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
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

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void resourcesAreRegistered();
    void packagingIconIsNotEmbedded();

    void tiles_data();
    void tiles();
    void tilesOfTheSameTextLookAlike();
    void markedTileCarriesItsAsterisk();

    void cards_data();
    void cards();

    void icons_data();
    void icons();
    void handPointerIsTransparentAroundTheHand();
    void programIconIsAnOvalRingWithADot();
    void programIconPng();
    void picturesApi();
};

void TestAssets::resourcesAreRegistered()
{
    // The pictures are compiled into the static core library; they must be reachable
    // from a binary that links it, without any initialisation of its own.
    QVERIFY(QFileInfo(QStringLiteral(":/assets")).isDir());
    QVERIFY(QFile::exists(Pictures::resourcePath(Pictures::tileFileName(0))));
    QVERIFY(QFile::exists(Pictures::resourcePath(Pictures::cardFileName(0))));
    QVERIFY(QFile::exists(Pictures::resourcePath(Pictures::HandPointerFileName)));
    QVERIFY(!Pictures::tile(0).isNull());
}

void TestAssets::packagingIconIsNotEmbedded()
{
    QVERIFY(!QFile::exists(QStringLiteral(":/assets/packaging/kelvarin-256.png")));
    QVERIFY(!QFileInfo(QStringLiteral(":/assets/packaging")).exists());
}

void TestAssets::tiles_data()
{
    QTest::addColumn<int>("cell");
    for (int cell = 0; cell < Cell::Count; ++cell)
        QTest::addRow("%s", qPrintable(Pictures::tileFileName(cell))) << cell;
}

void TestAssets::tiles()
{
    QFETCH(int, cell);
    const QByteArray bytes = readResource(Pictures::tileFileName(cell));
    QVERIFY2(!bytes.isEmpty(), "tile missing from the resources");
    QVERIFY2(bytes.size() > 500 && bytes.size() < 4000, qPrintable(QString::number(bytes.size())));

    const JpegFrame frame = readJpegFrame(bytes);
    QVERIFY(frame.wellFormed);
    QCOMPARE(frame.frameMarkers, QList<int>{0xC0}); // baseline: SOF0, no SOF2
    QCOMPARE(frame.precision, 8);
    QCOMPARE(frame.components, 3);
    QCOMPARE(frame.width, 35);
    QCOMPARE(frame.height, 35);

    const QImage tile = Pictures::tile(cell);
    QCOMPARE(tile.size(), QSize(35, 35));
    QVERIFY(!tile.isGrayscale());
    // Golden rim at the edge, orange lettering with a red-orange outline in the middle.
    const QRgb corner = tile.pixel(0, 0);
    QVERIFY2(qRed(corner) > 120 && qRed(corner) > qGreen(corner) && qGreen(corner) > qBlue(corner) + 40,
             qPrintable(QColor(corner).name()));
    const QRect middle(5, 5, 25, 25);
    QVERIFY(countPixels(tile, middle, isOrange) >= 8);
    QVERIFY(countPixels(tile, middle, isReddish) >= 8);
}

void TestAssets::tilesOfTheSameTextLookAlike()
{
    // Cells 0 and 8 both show सु (verses 0 and 8, position 0).
    QCOMPARE(Verses::tileText(0), Verses::tileText(8));
    QCOMPARE(Pictures::tile(0), Pictures::tile(8));
    QVERIFY(Pictures::tile(0) != Pictures::tile(9));
}

void TestAssets::markedTileCarriesItsAsterisk()
{
    // Cell 67 is म with a mark; cell 35 is म without one. They differ in the upper right.
    QVERIFY(Verses::tileHasMark(67));
    QCOMPARE(Verses::tileText(67), Verses::tileText(35));
    const QImage marked = Pictures::tile(67);
    const QImage plain = Pictures::tile(35);
    const QRect upperRight(24, 3, 8, 9);
    QVERIFY(countPixels(marked, upperRight, isReddish) > countPixels(plain, upperRight, isReddish) + 4);
}

void TestAssets::cards_data()
{
    QTest::addColumn<int>("verse");
    QTest::addColumn<QSize>("size");
    for (int verse = 0; verse < Cell::VerseCount; ++verse)
        QTest::addRow("%s", qPrintable(Pictures::cardFileName(verse))) << verse << expectedCardSize(verse);
}

void TestAssets::cards()
{
    QFETCH(int, verse);
    QFETCH(QSize, size);
    const QByteArray bytes = readResource(Pictures::cardFileName(verse));
    QVERIFY2(!bytes.isEmpty(), "card missing from the resources");

    const JpegFrame frame = readJpegFrame(bytes);
    QVERIFY(frame.wellFormed);
    QCOMPARE(frame.frameMarkers, QList<int>{0xC2}); // progressive: SOF2 only
    QCOMPARE(frame.components, 3);
    QCOMPARE(QSize(frame.width, frame.height), size);

    const QImage card = Pictures::card(verse);
    QCOMPARE(card.size(), size);
    QVERIFY(!card.isGrayscale());
    // White background, text in three colours, from top to bottom.
    const int w = card.width();
    const int h = card.height();
    for (const QPoint& p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QVERIFY(qGray(card.pixel(p)) > 230); // white, give or take the JPEG ringing of nearby letters
    const QRect top(0, 0, w, h / 4);
    const QRect middle(0, h * 3 / 10, w, h * 3 / 10);
    const QRect bottom(0, h * 3 / 5, w, h * 2 / 5);
    QVERIFY(countPixels(card, top, isOrangeBrown) > 200);
    QVERIFY(countPixels(card, middle, isMagenta) > 100);
    QVERIFY(countPixels(card, bottom, isBlue) > 200);
    QCOMPARE(countPixels(card, top, isBlue), 0);
    QCOMPARE(countPixels(card, bottom, isOrangeBrown), 0);
    // No letter touches the edges: the text fits inside the card.
    const auto ink = [](QRgb c) { return qGray(c) < 200; };
    QCOMPARE(countPixels(card, QRect(0, 0, 1, h), ink), 0);
    QCOMPARE(countPixels(card, QRect(w - 1, 0, 1, h), ink), 0);
    QCOMPARE(countPixels(card, QRect(0, 0, w, 1), ink), 0);
    QCOMPARE(countPixels(card, QRect(0, h - 1, w, 1), ink), 0);
}

void TestAssets::icons_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("entryColours"); // 0 stands for 256 in ICONDIRENTRY
    QTest::addColumn<bool>("transparentArea");
    QTest::newRow("hand pointer, 16 colours") << Pictures::HandPointerFileName << 4 << 16 << true;
    QTest::newRow("hand pointer, 2 colours") << Pictures::HandPointerMonoFileName << 1 << 2 << true;
    QTest::newRow("program icon, 256 colours") << Pictures::ProgramIconFileName << 8 << 0 << false;
}

void TestAssets::icons()
{
    QFETCH(QString, fileName);
    QFETCH(int, bits);
    QFETCH(int, entryColours);
    QFETCH(bool, transparentArea);

    const QByteArray bytes = readResource(fileName);
    QVERIFY2(!bytes.isEmpty(), "icon missing from the resources");
    const IcoHeader ico = readIcoHeader(bytes);
    QCOMPARE(ico.type, 1);
    QCOMPARE(ico.count, 1);
    QCOMPARE(ico.entryWidth, 32);
    QCOMPARE(ico.entryHeight, 32);
    QCOMPARE(ico.entryColours, entryColours);
    QCOMPARE(ico.entryBits, bits);
    QCOMPARE(ico.entryOffset, qint64(22));
    QCOMPARE(ico.entryBytes, icoImageBytes(32, bits));
    QCOMPARE(qint64(bytes.size()), ico.entryOffset + ico.entryBytes);
    QCOMPARE(ico.headerSize, qint64(40));
    QCOMPARE(ico.bitmapWidth, qint64(32));
    QCOMPARE(ico.bitmapHeight, qint64(64)); // colour bitmap and mask
    QCOMPARE(ico.bitmapBits, bits);
    QCOMPARE(ico.compression, qint64(0));

    const QImage image(Pictures::resourcePath(fileName));
    QCOMPARE(image.size(), QSize(32, 32));
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            transparent += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
    if (transparentArea)
        QVERIFY(transparent > 200 && transparent < 32 * 32 - 200);
    else
        QCOMPARE(transparent, 0);
}

void TestAssets::handPointerIsTransparentAroundTheHand()
{
    for (const QString& name : {Pictures::HandPointerFileName, Pictures::HandPointerMonoFileName}) {
        const QImage hand(Pictures::resourcePath(name));
        QVERIFY(hand.hasAlphaChannel());
        QCOMPARE(qAlpha(hand.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(hand.pixel(31, 0)), 0);
        // The fingertip is the hot spot: opaque there, transparent just above it.
        const QPoint tip(Pictures::HandHotSpotX, Pictures::HandHotSpotY);
        QCOMPARE(qAlpha(hand.pixel(tip)), 255);
        if (tip.y() > 0)
            QCOMPARE(qAlpha(hand.pixel(tip - QPoint(0, 1))), 0);
        // Black outline and white inside: the fingertip outline, the finger below it.
        QCOMPARE(qGray(hand.pixel(tip)), 0);
        QCOMPARE(qGray(hand.pixel(tip + QPoint(0, 3))), 255);
    }
    // The 16-colour hand has grey shading besides black and white.
    const QImage hand(Pictures::resourcePath(Pictures::HandPointerFileName));
    QVERIFY(countPixels(hand, hand.rect(),
                        [](QRgb c) { return qAlpha(c) == 255 && qGray(c) > 60 && qGray(c) < 230; }) > 10);
}

void TestAssets::programIconIsAnOvalRingWithADot()
{
    const QImage icon(Pictures::resourcePath(Pictures::ProgramIconFileName));
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(isWhite(icon.pixel(0, 0)));
    QVERIFY(isWhite(icon.pixel(31, 31)));
    QCOMPARE(qGray(icon.pixel(15, 15)), 0);      // the dot
    QVERIFY(isWhite(icon.pixel(16, 16 - 6)));    // between dot and ring
    QVERIFY(qGray(icon.pixel(16, 16 - 9)) < 64); // the ring, above the dot
    QVERIFY(qGray(icon.pixel(3, 16)) < 64);      // the ring, left: wider than high
    QVERIFY(isWhite(icon.pixel(16, 2)));
}

void TestAssets::programIconPng()
{
    const QImage png(Pictures::resourcePath(Pictures::ProgramIconPngFileName));
    const QImage ico(Pictures::resourcePath(Pictures::ProgramIconFileName));
    QCOMPARE(png.size(), QSize(32, 32));
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), ico.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(Pictures::programIconPixmap().size(), QSize(32, 32));
}

void TestAssets::picturesApi()
{
    QVERIFY(!Pictures::programIcon().isNull());
    QVERIFY(!Pictures::programIcon().pixmap(32, 32).isNull());
    const QCursor hand = Pictures::handCursor();
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    QCOMPARE(hand.pixmap().size(), QSize(32, 32));
    QCOMPARE(hand.hotSpot(), QPoint(Pictures::HandHotSpotX, Pictures::HandHotSpotY));
    const QCursor mono = Pictures::handCursorMono();
    QCOMPARE(mono.pixmap().size(), QSize(32, 32));
    QCOMPARE(mono.hotSpot(), QPoint(Pictures::HandHotSpotX, Pictures::HandHotSpotY));
    for (int verse = 0; verse < Cell::VerseCount; ++verse)
        QCOMPARE(Pictures::card(verse).size(), expectedCardSize(verse));
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
