#include "pictures/StoredPicture.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

// The integer arithmetic below is libjpeg's (the "islow" IDCT, "fancy" upsampling and
// the YCbCr to RGB tables), which Qt's JPEG reader uses: the same steps in the same
// order give the same pixels, bit for bit.

namespace StoredPicture {

namespace {

// The integer IDCT works in fixed point with 13 fraction bits, keeps 2 more bits between
// its passes, and its result carries a factor of 8.
constexpr int ConstBits = 13;
constexpr int Pass1Bits = 2;
constexpr int Fix_0_298631336 = 2446;
constexpr int Fix_0_390180644 = 3196;
constexpr int Fix_0_541196100 = 4433;
constexpr int Fix_0_765366865 = 6270;
constexpr int Fix_0_899976223 = 7373;
constexpr int Fix_1_175875602 = 9633;
constexpr int Fix_1_501321110 = 12299;
constexpr int Fix_1_847759065 = 15137;
constexpr int Fix_1_961570560 = 16069;
constexpr int Fix_2_053119869 = 16819;
constexpr int Fix_2_562915447 = 20995;
constexpr int Fix_3_072711026 = 25172;

// libjpeg's JLONG: 64 bits wide, so no product of 16-bit coefficients and quantization
// values overflows.
using Long = std::int64_t;

constexpr int descale(Long value, int bits)
{
    return int((value + (Long(1) << (bits - 1))) >> bits);
}

// The IDCT's output (centred on 0) to a sample: libjpeg looks it up at index & 1023, so
// -128..127 give 0..255, values up to 511 above or below clamp, and (in a file no encoder
// writes) farther ones wrap around as they do there.
constexpr std::array<uchar, 1024> IdctRangeLimit = [] {
    std::array<uchar, 1024> table{};
    for (int index = 0; index < 1024; ++index) {
        if (index < 128)
            table[index] = uchar(index + 128);
        else if (index < 512)
            table[index] = 255;
        else if (index < 896)
            table[index] = 0;
        else
            table[index] = uchar(index - 896);
    }
    return table;
}();

// Reads one stream, remembering whether it ran past its end.
class StreamReader
{
public:
    StreamReader(const uchar* begin, const uchar* end) : m_at(begin), m_end(end) {}

    bool failed() const { return m_failed; }

    int byte()
    {
        if (m_at == m_end) {
            m_failed = true;
            return EndOfBlock;
        }
        return *m_at++;
    }

    int value()
    {
        const int first = byte();
        if (first != WideValue)
            return int(std::int8_t(first));
        const int low = byte();
        const int high = byte();
        return int(std::int16_t(std::uint16_t(low | high << 8)));
    }

private:
    const uchar* m_at;
    const uchar* m_end;
    bool m_failed = false;
};

// One component's samples, as the IDCT writes them: whole blocks, so wider and taller
// than the picture where its size is not a multiple of the block.
struct Plane
{
    int width = 0;
    std::unique_ptr<uchar[]> samples;

    const uchar* row(int y) const { return samples.get() + qsizetype(y) * width; }
};

// One column or row of libjpeg's jpeg_idct_islow butterfly: the eight samples, scaled up by
// its fixed-point factors, of the eight values x (natural order) given. Inlined into both
// passes: called sixteen times a block, as a call it costs a high-density start about 10 M
// instructions.
Q_ALWAYS_INLINE std::array<Long, BlockSide> idctButterfly(const std::array<Long, BlockSide>& x)
{
    // Even part: x0, x2, x4, x6.
    const Long z1 = (x[2] + x[6]) * Fix_0_541196100;
    const Long even2 = z1 + x[6] * -Fix_1_847759065;
    const Long even3 = z1 + x[2] * Fix_0_765366865;
    const Long even0 = (x[0] + x[4]) * (1 << ConstBits);
    const Long even1 = (x[0] - x[4]) * (1 << ConstBits);
    const Long tmp10 = even0 + even3;
    const Long tmp13 = even0 - even3;
    const Long tmp11 = even1 + even2;
    const Long tmp12 = even1 - even2;

    // Odd part: x7, x5, x3, x1.
    Long tmp0 = x[7];
    Long tmp1 = x[5];
    Long tmp2 = x[3];
    Long tmp3 = x[1];
    Long s1 = tmp0 + tmp3;
    Long s2 = tmp1 + tmp2;
    Long s3 = tmp0 + tmp2;
    Long s4 = tmp1 + tmp3;
    const Long s5 = (s3 + s4) * Fix_1_175875602;
    tmp0 *= Fix_0_298631336;
    tmp1 *= Fix_2_053119869;
    tmp2 *= Fix_3_072711026;
    tmp3 *= Fix_1_501321110;
    s1 *= -Fix_0_899976223;
    s2 *= -Fix_2_562915447;
    s3 *= -Fix_1_961570560;
    s4 *= -Fix_0_390180644;
    s3 += s5;
    s4 += s5;
    tmp0 += s1 + s3;
    tmp1 += s2 + s4;
    tmp2 += s2 + s3;
    tmp3 += s1 + s4;

    return {tmp10 + tmp3, tmp11 + tmp2, tmp12 + tmp1, tmp13 + tmp0,
            tmp13 - tmp0, tmp12 - tmp1, tmp11 - tmp2, tmp10 - tmp3};
}

// libjpeg's jpeg_idct_islow: dequantizes a block's coefficients (natural order) and writes
// its 8 x 8 samples at `out`, rows `stride` apart. Columns, then rows; a column or row
// without AC coefficients gives its DC value everywhere, as the full sums would.
void inverseDct(const std::int16_t* coefficients, const std::uint16_t* quantization, uchar* out, int stride)
{
    int workspace[CoefficientCount];
    for (int column = 0; column < BlockSide; ++column) {
        const std::int16_t* in = coefficients + column;
        const std::uint16_t* q = quantization + column;
        int* ws = workspace + column;
        if (in[8] == 0 && in[16] == 0 && in[24] == 0 && in[32] == 0 && in[40] == 0 && in[48] == 0 &&
            in[56] == 0) {
            const int dc = int(Long(in[0]) * q[0] * (1 << Pass1Bits));
            for (int row = 0; row < BlockSide; ++row)
                ws[row * BlockSide] = dc;
            continue;
        }
        std::array<Long, BlockSide> x;
        for (int k = 0; k < BlockSide; ++k)
            x[std::size_t(k)] = Long(in[k * BlockSide]) * q[k * BlockSide];
        const std::array<Long, BlockSide> y = idctButterfly(x);
        for (int k = 0; k < BlockSide; ++k)
            ws[k * BlockSide] = descale(y[std::size_t(k)], ConstBits - Pass1Bits);
    }

    for (int row = 0; row < BlockSide; ++row) {
        const int* ws = workspace + row * BlockSide;
        uchar* line = out + qsizetype(row) * stride;
        if (ws[1] == 0 && ws[2] == 0 && ws[3] == 0 && ws[4] == 0 && ws[5] == 0 && ws[6] == 0 && ws[7] == 0) {
            std::memset(line, IdctRangeLimit[descale(ws[0], Pass1Bits + 3) & 1023], BlockSide);
            continue;
        }
        std::array<Long, BlockSide> x;
        for (int k = 0; k < BlockSide; ++k)
            x[std::size_t(k)] = ws[k];
        const std::array<Long, BlockSide> y = idctButterfly(x);
        for (int k = 0; k < BlockSide; ++k)
            line[k] = IdctRangeLimit[descale(y[std::size_t(k)], ConstBits + Pass1Bits + 3) & 1023];
    }
}

// Decodes every block of one component into `plane`. False if a stream runs short or a
// block has more coefficients than 64.
bool decodeComponent(QSize blocks, const std::uint16_t* quantization, StreamReader& dc, StreamReader& runs,
                     StreamReader& ac, Plane& plane)
{
    plane.width = blocks.width() * BlockSide;
    plane.samples.reset(new uchar[std::size_t(plane.width) * std::size_t(blocks.height()) * BlockSide]);
    std::int16_t block[CoefficientCount];
    std::int16_t previousDc = 0;
    for (int by = 0; by < blocks.height(); ++by) {
        for (int bx = 0; bx < blocks.width(); ++bx) {
            std::memset(block, 0, sizeof block);
            // Wraps as the 16-bit coefficient it is; only malformed data ever wraps.
            previousDc = std::int16_t(previousDc + dc.value());
            block[0] = previousDc;
            int k = 0;
            for (int run = runs.byte(); run != EndOfBlock; run = runs.byte()) {
                k += run + 1;
                if (k >= CoefficientCount)
                    return false;
                block[ZigzagToNatural[k]] = std::int16_t(ac.value());
            }
            uchar* out = plane.samples.get() + qsizetype(by) * BlockSide * plane.width + bx * BlockSide;
            if (k == 0) {
                // DC alone: every sample is the value both passes give (as libjpeg's
                // shortcuts for columns and rows without AC coefficients do).
                const int scaled = int(Long(block[0]) * quantization[0] * (1 << Pass1Bits));
                const uchar sample = IdctRangeLimit[descale(scaled, Pass1Bits + 3) & 1023];
                for (int row = 0; row < BlockSide; ++row)
                    std::memset(out + qsizetype(row) * plane.width, sample, BlockSide);
            } else {
                inverseDct(block, quantization, out, plane.width);
            }
        }
    }
    return !dc.failed() && !runs.failed() && !ac.failed();
}

// YCbCr to RGB as libjpeg's tables give it, with 16 fraction bits: red is Y + 1.402 (Cr -
// 128) and blue Y + 1.772 (Cb - 128), each rounded to the nearest integer; green is Y -
// 0.34414 (Cb - 128) - 0.71414 (Cr - 128), rounded once.
struct ColourTables
{
    std::array<int, 256> crToRed{};
    std::array<int, 256> cbToBlue{};
    std::array<int, 256> crToGreen{};
    std::array<int, 256> cbToGreen{};
    // A sample plus a colour term, clamped to 0..255, at index sum + 256.
    std::array<uchar, 1024> clamped{};
};

constexpr ColourTables Colour = [] {
    constexpr int ScaleBits = 16;
    constexpr int OneHalf = 1 << (ScaleBits - 1);
    ColourTables tables;
    for (int i = 0; i < 256; ++i) {
        const int x = i - 128;
        tables.crToRed[i] = (91881 * x + OneHalf) >> ScaleBits;
        tables.cbToBlue[i] = (116130 * x + OneHalf) >> ScaleBits;
        tables.crToGreen[i] = -46802 * x;
        tables.cbToGreen[i] = -22554 * x + OneHalf;
    }
    for (int i = 0; i < 1024; ++i)
        tables.clamped[i] = uchar(std::clamp(i - 256, 0, 255));
    return tables;
}();

Q_ALWAYS_INLINE QRgb convert(int y, int blue, int red)
{
    const uchar* limit = Colour.clamped.data() + 256;
    return 0xFF000000u | QRgb(limit[y + Colour.crToRed[red]]) << 16 |
           QRgb(limit[y + ((Colour.cbToGreen[blue] + Colour.crToGreen[red]) >> 16)]) << 8 |
           QRgb(limit[y + Colour.cbToBlue[blue]]);
}

// One output row. The chroma planes are upsampled as libjpeg's h2v2 "fancy" upsampling
// does: each output sample weighs the nearest input sample 9, its horizontal and vertical
// neighbours 3 and the diagonal one 1, the sums rounded by 8 and 7 in turn. `nearest` is
// the chroma row nearest to the output row, `next` the one above (even rows) or below
// (odd rows); past the ends of a row the outermost samples repeat.
void convertRow(const uchar* luma, const Plane& blue, const Plane& red, int nearest, int next, int width,
                QRgb* out)
{
    const uchar* blueNearest = blue.row(nearest);
    const uchar* blueNext = blue.row(next);
    const uchar* redNearest = red.row(nearest);
    const uchar* redNext = red.row(next);
    const int lastColumn = (width + 1) / 2 - 1;
    int blueBefore = blueNearest[0] * 3 + blueNext[0];
    int redBefore = redNearest[0] * 3 + redNext[0];
    int blueHere = blueBefore;
    int redHere = redBefore;
    for (int column = 0; column <= lastColumn; ++column) {
        const bool last = column == lastColumn;
        const int blueAfter = last ? blueHere : blueNearest[column + 1] * 3 + blueNext[column + 1];
        const int redAfter = last ? redHere : redNearest[column + 1] * 3 + redNext[column + 1];
        const int x = 2 * column;
        out[x] = convert(luma[x], (blueHere * 3 + blueBefore + 8) >> 4, (redHere * 3 + redBefore + 8) >> 4);
        // The second sample of the last column lies outside a picture of odd width.
        if (x + 1 < width)
            out[x + 1] =
                convert(luma[x + 1], (blueHere * 3 + blueAfter + 7) >> 4, (redHere * 3 + redAfter + 7) >> 4);
        blueBefore = blueHere;
        blueHere = blueAfter;
        redBefore = redHere;
        redHere = redAfter;
    }
}

// libjpeg's upsampling of a picture one chroma sample wide reads the block's padding,
// which the stored form drops; no tile or card is that narrow.
bool decodableSize(QSize pictureSize)
{
    return pictureSize.width() >= 3 && pictureSize.height() >= 1 && pictureSize.width() <= MaximumSide &&
           pictureSize.height() <= MaximumSide;
}

} // namespace

QSize size(QByteArrayView stored)
{
    if (stored.size() < HeaderBytes)
        return {};
    const auto* data = reinterpret_cast<const uchar*>(stored.data());
    return QSize(qFromLittleEndian<quint16>(data), qFromLittleEndian<quint16>(data + 2));
}

bool decodeInto(QByteArrayView stored, uchar* pixels, qsizetype bytesPerLine)
{
    const QSize pictureSize = size(stored);
    if (!decodableSize(pictureSize))
        return false;
    const auto* data = reinterpret_cast<const uchar*>(stored.data());
    std::uint16_t quantization[ComponentCount][CoefficientCount];
    for (int component = 0; component < ComponentCount; ++component)
        for (int i = 0; i < CoefficientCount; ++i)
            quantization[component][i] =
                std::uint16_t(qFromLittleEndian<quint16>(data + 4 + (component * CoefficientCount + i) * 2));
    const uchar* lengths = data + HeaderBytes - 12;
    const std::uint64_t dcBytes = qFromLittleEndian<quint32>(lengths);
    const std::uint64_t runBytes = qFromLittleEndian<quint32>(lengths + 4);
    const std::uint64_t acBytes = qFromLittleEndian<quint32>(lengths + 8);
    if (HeaderBytes + dcBytes + runBytes + acBytes != std::uint64_t(stored.size()))
        return false;
    const uchar* dcStart = data + HeaderBytes;
    const uchar* runStart = dcStart + dcBytes;
    const uchar* acStart = runStart + runBytes;
    StreamReader dc(dcStart, runStart);
    StreamReader runs(runStart, acStart);
    StreamReader ac(acStart, acStart + acBytes);

    Plane planes[ComponentCount];
    for (int component = 0; component < ComponentCount; ++component)
        if (!decodeComponent(blocks(pictureSize, component), quantization[component], dc, runs, ac,
                             planes[component]))
            return false;

    // Below the last chroma row of the picture, the last one repeats.
    const int chromaRows = (pictureSize.height() + 1) / 2;
    for (int y = 0; y < pictureSize.height(); ++y) {
        const int nearest = y / 2;
        const int next = std::clamp(y % 2 == 0 ? nearest - 1 : nearest + 1, 0, chromaRows - 1);
        convertRow(planes[0].row(y), planes[1], planes[2], nearest, next, pictureSize.width(),
                   reinterpret_cast<QRgb*>(pixels + qsizetype(y) * bytesPerLine));
    }
    return true;
}

QImage decode(QByteArrayView stored)
{
    const QSize pictureSize = size(stored);
    if (!decodableSize(pictureSize))
        return {};
    QImage image(pictureSize, QImage::Format_RGB32);
    if (image.isNull() || !decodeInto(stored, image.bits(), image.bytesPerLine()))
        return {};
    return image;
}

} // namespace StoredPicture
