/*
 * Builds the bytes of a one-image icon file from a palette picture. encode checks the picture,
 * then packs the palette indexes into the colour bitmap and the transparency flags into a 1-bit
 * mask, both with packRows. It then writes the bitmap header, the full palette and both bitmaps,
 * and finally the directory that points at them. put16 and put32 write every number little-endian.
 */
#include "IcoFile.h"

#include "Drawing.h"

namespace IcoFile {

namespace {

void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void put32(QByteArray& out, qint64 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

int paddedRowBytes(int bits)
{
    // Row length in bytes, rounded up to a multiple of four: 32 pixels at 4 bits is 128 bits, or
    // 16 bytes, while 20 pixels at 1 bit is 20 bits, padded to 4 bytes.
    return (bits + 31) / 32 * 4;
}

// One bitmap, bottom-up: value(x, y) gives `bits` bits per pixel, packed high bits first.
template <typename Value> QByteArray packRows(int size, int bits, Value value)
{
    const int rowBytes = paddedRowBytes(size * bits);
    QByteArray data(rowBytes * size, '\0');
    for (int y = 0; y < size; ++y) {
        // The top row, y = 0, goes last in the data because the bitmap is stored bottom-up.
        char* row = data.data() + (size - 1 - y) * rowBytes;
        for (int x = 0; x < size; ++x) {
            const int bit = x * bits;
            // High bits first: at 4 bits, x = 0 shifts by 4 and x = 1 by 0 into the same byte; at
            // 1 bit, x = 3 shifts by 4.
            const int shift = 8 - bits - bit % 8;
            row[bit / 8] = char(uchar(row[bit / 8]) | uchar(value(x, y) << shift));
        }
    }
    return data;
}

} // namespace

QByteArray encode(const Picture& picture)
{
    const int size = picture.size;
    const int bits = picture.bitsPerPixel;
    const int colours = 1 << bits;
    // size must fit the single byte of the directory entry, hence the limit of 255.
    if (size < 1 || size > 255 || (bits != 1 && bits != 4 && bits != 8) || picture.palette.size() > colours ||
        picture.indexes.size() != size * size || picture.transparent.size() != size * size)
        throw Drawing::Failure("IcoFile::encode: inconsistent picture");
    for (quint8 index : picture.indexes)
        if (index >= picture.palette.size())
            throw Drawing::Failure("IcoFile::encode: palette index out of range");

    const QByteArray xorBitmap =
        packRows(size, bits, [&](int x, int y) { return int(picture.indexes[y * size + x]); });
    const QByteArray andMask =
        packRows(size, 1, [&](int x, int y) { return picture.transparent[y * size + x] ? 1 : 0; });

    QByteArray image;
    // BITMAPINFOHEADER
    put32(image, 40);
    put32(image, size);
    // The height counts the colour bitmap and the mask stacked, so a 32-pixel icon stores 64.
    put32(image, size * 2); // colour bitmap and mask together
    put16(image, 1);        // planes
    put16(image, bits);
    put32(image, 0); // BI_RGB
    put32(image, xorBitmap.size() + andMask.size());
    put32(image, 0);
    put32(image, 0);
    put32(image, colours); // colours used: the whole palette is stored
    put32(image, 0);
    for (int i = 0; i < colours; ++i) {
        // Unused palette slots are filled with black, so the palette always has 2^bits entries.
        const QRgb rgb = i < picture.palette.size() ? picture.palette[i] : qRgb(0, 0, 0);
        image.append(char(qBlue(rgb)));
        image.append(char(qGreen(rgb)));
        image.append(char(qRed(rgb)));
        image.append('\0');
    }
    image.append(xorBitmap);
    image.append(andMask);

    QByteArray file;
    // ICONDIR
    put16(file, 0);
    put16(file, 1); // icon
    put16(file, 1); // one image
    // ICONDIRENTRY
    file.append(char(size));
    file.append(char(size));
    // 256 does not fit the byte, so an 8-bit icon stores 0, while 1-bit stores 2 and 4-bit stores
    // 16.
    file.append(char(colours >= 256 ? 0 : colours));
    file.append('\0');
    put16(file, 1); // planes
    put16(file, bits);
    put32(file, image.size());
    // The image starts after the 6-byte directory header and the single 16-byte entry.
    put32(file, 6 + 16);
    file.append(image);
    return file;
}

} // namespace IcoFile
