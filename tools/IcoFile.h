#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

// A Windows icon file with one palette image: ICONDIR, one ICONDIRENTRY, then a
// BITMAPINFOHEADER (height doubled), the palette, the colour bitmap and the AND mask,
// both bottom-up with rows padded to four bytes. Qt writes 32-bit icons only, so the
// 1-, 4- and 8-bit icons of the program are put together here.
namespace IcoFile {

struct Picture
{
    int size = 32;           // width and height, 1..255
    int bitsPerPixel = 4;    // 1, 4 or 8
    QList<QRgb> palette;     // at most 2^bitsPerPixel entries, alpha ignored
    QList<quint8> indexes;   // size * size palette indexes, rows from the top
    QList<bool> transparent; // size * size, true where the AND mask lets the background show
};

QByteArray encode(const Picture& picture);

} // namespace IcoFile
