// The stored form of the tiles and cards: what it decodes to, and that damaged data gives
// a null picture, never a crash or a read out of bounds (the sanitizer build runs this
// too). That every stored tile and card decodes to the committed JPEG file's pixels, as
// Qt's reader gives them, is tst_assets.

#include "pictures/StoredPicture.h"

#include <QRandomGenerator>
#include <QResource>
#include <QtTest>

#include <functional>

namespace {

void append16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void append32(QByteArray& out, qsizetype value)
{
    append16(out, int(value & 0xFFFF));
    append16(out, int((value >> 16) & 0xFFFF));
}

// A picture with every quantization value 1, from its three streams.
QByteArray picture(int width, int height, const QByteArray& dc, const QByteArray& runs, const QByteArray& ac)
{
    QByteArray out;
    append16(out, width);
    append16(out, height);
    for (int i = 0; i < StoredPicture::ComponentCount * StoredPicture::CoefficientCount; ++i)
        append16(out, 1);
    append32(out, dc.size());
    append32(out, runs.size());
    append32(out, ac.size());
    return out + dc + runs + ac;
}

// Per block, end of block straight away: DC coefficients only.
QByteArray noAc(int blocks)
{
    return QByteArray(blocks, char(StoredPicture::EndOfBlock));
}

// A 16 x 16 picture has 2 x 2 Y blocks and one block of each chroma component.
constexpr int BlocksOf16 = 6;

QByteArray storedCard()
{
    const QResource resource(QStringLiteral(":/stored/cards/verse-1"));
    return resource.uncompressedData();
}

} // namespace

class tst_StoredPicture : public QObject
{
    Q_OBJECT

private slots:
    void blockCountsFollowTheSampling_data();
    void blockCountsFollowTheSampling();
    void flatPictures_data();
    void flatPictures();
    void damagedPicturesAreRefused_data();
    void damagedPicturesAreRefused();
    void decodesIntoRowsOfAnyLength();
    void damagedCardNeverReadsOutOfBounds();
};

void tst_StoredPicture::blockCountsFollowTheSampling_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("luma");
    QTest::addColumn<QSize>("chroma");
    QTest::newRow("whole MCUs") << QSize(32, 16) << QSize(4, 2) << QSize(2, 1);
    QTest::newRow("1x tile") << QSize(35, 35) << QSize(5, 5) << QSize(3, 3);
    QTest::newRow("2x tile") << QSize(70, 70) << QSize(9, 9) << QSize(5, 5);
    QTest::newRow("1x card") << QSize(393, 114) << QSize(50, 15) << QSize(25, 8);
}

void tst_StoredPicture::blockCountsFollowTheSampling()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, luma);
    QFETCH(QSize, chroma);
    QCOMPARE(StoredPicture::blocks(picture, 0), luma);
    QCOMPARE(StoredPicture::blocks(picture, 1), chroma);
    QCOMPARE(StoredPicture::blocks(picture, 2), chroma);
}

void tst_StoredPicture::flatPictures_data()
{
    // Blocks with a DC coefficient alone are flat: the sample is 128 + DC / 8 (JPEG's level
    // shift, and the factor 8 of its DCT), and with Cb = Cr = 128 the pixel is grey.
    QTest::addColumn<QByteArray>("dc");
    QTest::addColumn<QRgb>("pixel");
    QTest::newRow("DC 0: mid grey") << QByteArray(BlocksOf16, 0) << QRgb(0xFF808080);
    // The first Y block 80 (+10), the others the same (difference 0).
    QTest::newRow("DC 80: lighter") << QByteArray::fromHex("500000000000") << QRgb(0xFF8A8A8A);
    // -1024 / 8 = -128: black, written as a wide value (0x80, then -1024 in 16 bits).
    QTest::newRow("DC -1024: black") << QByteArray::fromHex("8000fc0000000000") << QRgb(0xFF000000);
}

void tst_StoredPicture::flatPictures()
{
    QFETCH(QByteArray, dc);
    QFETCH(QRgb, pixel);
    const QImage image = StoredPicture::decode(picture(16, 16, dc, noAc(BlocksOf16), {}));
    QCOMPARE(image.size(), QSize(16, 16));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(image.pixel(x, y), pixel);
}

void tst_StoredPicture::damagedPicturesAreRefused_data()
{
    QTest::addColumn<QByteArray>("stored");
    const QByteArray dc(BlocksOf16, 0);
    const QByteArray valid = picture(16, 16, dc, noAc(BlocksOf16), {});
    QVERIFY(!StoredPicture::decode(valid).isNull());

    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("header only") << valid.left(StoredPicture::HeaderBytes);
    QTest::newRow("one byte short") << valid.chopped(1);
    QTest::newRow("one byte more") << valid + '\0';
    QByteArray huge = valid;
    huge[StoredPicture::HeaderBytes - 12] = char(0xFF); // a DC stream longer than the data
    huge[StoredPicture::HeaderBytes - 9] = char(0xFF);
    QTest::newRow("stream lengths past the end") << huge;
    QTest::newRow("DC stream short") << picture(16, 16, dc.chopped(1), noAc(BlocksOf16), {});
    QTest::newRow("an end of block missing") << picture(16, 16, dc, noAc(BlocksOf16 - 1), {});
    QTest::newRow("AC stream short") << picture(16, 16, dc, '\0' + noAc(BlocksOf16), {});
    QTest::newRow("wide value cut off")
        << picture(16, 16, dc.chopped(1) + char(StoredPicture::WideValue), noAc(BlocksOf16), {});
    // 63 zeros, then a coefficient: the 64th AC coefficient of a block that has 63.
    QTest::newRow("run past the last coefficient")
        << picture(16, 16, dc, char(63) + noAc(BlocksOf16), QByteArray(1, 1));
    QTest::newRow("no size") << picture(0, 0, {}, {}, {});
    QTest::newRow("two pixels wide") << picture(2, 16, QByteArray(4, 0), noAc(4), {});
    QTest::newRow("wider than any picture") << picture(4097, 1, {}, {}, {});
}

void tst_StoredPicture::damagedPicturesAreRefused()
{
    QFETCH(QByteArray, stored);
    QVERIFY(StoredPicture::decode(stored).isNull());
}

void tst_StoredPicture::decodesIntoRowsOfAnyLength()
{
    const QByteArray stored = storedCard();
    const QImage alone = StoredPicture::decode(stored);
    QVERIFY2(!alone.isNull(), "the stored card verse-1 is missing from the resources");

    // Into the middle of a larger picture, as the tile sheet is filled: the rest stays.
    QImage canvas(alone.width() + 20, alone.height() + 10, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QVERIFY(StoredPicture::decodeInto(stored, canvas.bits() + 5 * canvas.bytesPerLine() + 7 * 4,
                                      canvas.bytesPerLine()));
    QCOMPARE(canvas.copy(7, 5, alone.width(), alone.height()), alone);
    const QRgb magenta = QColor(Qt::magenta).rgb();
    QCOMPARE(canvas.pixel(6, 5), magenta);
    QCOMPARE(canvas.pixel(7, 4), magenta);
    QCOMPARE(canvas.pixel(7 + alone.width(), 5), magenta);
    QCOMPARE(canvas.pixel(7, 5 + alone.height()), magenta);
}

void tst_StoredPicture::damagedCardNeverReadsOutOfBounds()
{
    const QByteArray stored = storedCard();
    QVERIFY2(!stored.isEmpty(), "the stored card verse-1 is missing from the resources");
    // Bytes changed at random in the streams: the decoder gives some picture or none, and
    // the sanitizer build sees every read and write it makes.
    QRandomGenerator random(20);
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = stored;
        for (int change = 0; change < 4; ++change) {
            const qsizetype at =
                StoredPicture::HeaderBytes + random.bounded(int(damaged.size() - StoredPicture::HeaderBytes));
            damaged[at] = char(random.bounded(256));
        }
        const QImage image = StoredPicture::decode(damaged);
        QVERIFY(image.isNull() || image.size() == QSize(393, 114));
    }
    // Cut short anywhere, it is refused.
    for (qsizetype length = 0; length < stored.size(); length += 997)
        QVERIFY(StoredPicture::decode(stored.left(length)).isNull());
}

QTEST_GUILESS_MAIN(tst_StoredPicture)
#include "tst_storedpicture.moc"
