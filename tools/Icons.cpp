#include "Drawing.h"
#include "IcoFile.h"

#include "pictures/Pictures.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

using namespace Drawing;

namespace {

// The pointing hand, one character per pixel, drawn for a 16-colour palette:
// K black outline, W white, g light grey and G dark grey shading, . transparent.
// The top pixel of the index fingertip is the hot spot (Pictures::HandHotSpotX/Y); the
// 2x pointer is this art doubled (see doubled()).
constexpr int HandSize = 32;
const char* const HandArt[HandSize] = {
    "................................", ".........KKK....................",
    "........KWWWK...................", ".......KWWWWgK..................",
    ".......KWWWWgK..................", ".......KWWWWgK..................",
    ".......KWWWWgK..................", ".......KWWWWgK..................",
    ".......KWWWWgK..................", ".......KWWWWgK..................",
    ".......KWWWWgKKKK...............", ".......KWWWWgKWWgKKKK...........",
    ".......KWWWWgKWWgKWWgKKKK.......", ".......KWWWWgKWWgKWWgKWWgK......",
    ".......KWWWWWKWWgKWWgKWWgK......", "..KKK..KWWWWWWGWWWGWWWGWgK......",
    ".KWWWK.KWWWWWWWWWWWWWWWWgK......", ".KWWWWKKWWWWWWWWWWWWWWWWgK......",
    ".KgWWWWKWWWWWWWWWWWWWWWWgK......", ".KggWWWWWWWWWWWWWWWWWWWWgK......",
    "..KgWWWWWWWWWWWWWWWWWWWWgK......", "..KggWWWWWWWWWWWWWWWWWWWgK......",
    "...KgWWWWWWWWWWWWWWWWWWggK......", "....KgWWWWWWWWWWWWWWWWWgK.......",
    ".....KgWWWWWWWWWWWWWWWWgK.......", "......KggWWWWWWWWWWWWWggK.......",
    ".......KKgggWWWWWWWWgggK........", "........KKKKKKKKKKKKKKKK........",
    "........KGGGGGGGGGGGGGGK........", "........KgggggggggggggGK........",
    "........KKKKKKKKKKKKKKKK........", "................................",
};

// The standard 16-colour palette; the hand uses black, silver, grey and white.
const QList<QRgb> Palette16 = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

struct HandColour
{
    char symbol;
    quint8 index16; // in Palette16
    quint8 index2;  // in the black and white palette
};
const HandColour HandColours[] = {
    {'.', 0, 0}, {'K', 0, 0}, {'W', 15, 1}, {'g', 7, 1}, {'G', 8, 0},
};

using Art = QList<QByteArray>;

// The hand art at twice the size, by the Scale2x rule: every pixel becomes four, and a
// corner of the four takes the colour of its two outer neighbours where they agree and
// the other two do not. Outlines stay one 1x pixel (two 2x pixels) wide, and their steps
// are rounded off instead of merely doubled.
Art doubled(const Art& art)
{
    const int size = int(art.size());
    const auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= size || y >= size ? '.' : art[y][x]; };
    Art result(size * 2, QByteArray(size * 2, '.'));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const char e = at(x, y);
            const char b = at(x, y - 1); // above
            const char d = at(x - 1, y); // left
            const char f = at(x + 1, y); // right
            const char h = at(x, y + 1); // below
            result[2 * y][2 * x] = d == b && b != f && d != h ? d : e;
            result[2 * y][2 * x + 1] = b == f && b != d && f != h ? f : e;
            result[2 * y + 1][2 * x] = d == h && d != b && h != f ? d : e;
            result[2 * y + 1][2 * x + 1] = h == f && d != h && b != f ? f : e;
        }
    }
    return result;
}

Art handArt(int scale)
{
    Art art;
    for (int y = 0; y < HandSize; ++y) {
        if (std::strlen(HandArt[y]) != HandSize)
            throw Failure("hand art row " + std::to_string(y) + " is not 32 pixels wide");
        art.append(QByteArray(HandArt[y]));
    }
    for (int s = 1; s < scale; s *= 2)
        art = doubled(art);
    // The top pixel of the fingertip must be the hot spot at every scale.
    const int tipX = Pictures::HandHotSpotX * scale;
    const int tipY = Pictures::HandHotSpotY * scale;
    const bool topmost = tipY == 0 || art[tipY - 1][tipX] == '.';
    if (art[tipY][tipX] == '.' || !topmost)
        throw Failure("the hand's fingertip is not at the hot spot of pictures/Pictures.h at scale " +
                      std::to_string(scale));
    return art;
}

IcoFile::Picture handPicture(const Art& art, bool twoColours)
{
    const int size = int(art.size());
    IcoFile::Picture picture;
    picture.size = size;
    picture.bitsPerPixel = twoColours ? 1 : 4;
    picture.palette = twoColours ? QList<QRgb>{qRgb(0, 0, 0), qRgb(0xFF, 0xFF, 0xFF)} : Palette16;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const char symbol = art[y][x];
            const auto colour = std::find_if(std::begin(HandColours), std::end(HandColours),
                                             [&](const HandColour& c) { return c.symbol == symbol; });
            if (colour == std::end(HandColours))
                throw Failure(std::string("hand art: unknown pixel '") + symbol + "'");
            picture.indexes.append(twoColours ? colour->index2 : colour->index16);
            picture.transparent.append(symbol == '.');
        }
    }
    return picture;
}

// The program icon: a black oval ring with a black dot at its centre, designed on a
// 32-pixel square and drawn at each size. Inside the ring it is white, so the mark
// reads on a dark panel too; outside the ring it is transparent. Stroke, outer edges
// and dot are whole pixels, so that the small sizes stay crisp where the curve is flat.
QImage programIcon(int size)
{
    QImage image = transparentPicture(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 32.0;
    const QPointF centre(size / 2.0, size / 2.0);
    const int ring = qMax(1, qRound(3.0 * unit));
    const int outerX = qRound(14.0 * unit);
    const int outerY = qRound(10.5 * unit);
    const int dot = qMax(1, qRound(3.0 * unit));
    painter.setPen(QPen(Qt::black, ring));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, outerX - ring / 2.0, outerY - ring / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, dot, dot);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

namespace Generator {

void writeIcons(const QDir& out)
{
    for (int scale : PictureScales) {
        const Art art = handArt(scale);
        writeFile(out, Pictures::scaledFileName(Pictures::HandPointerFileName, scale),
                  IcoFile::encode(handPicture(art, false)));
        writeFile(out, Pictures::scaledFileName(Pictures::HandPointerMonoFileName, scale),
                  IcoFile::encode(handPicture(art, true)));
    }
    for (int size : Pictures::ProgramIconSizes)
        writeFile(out, Pictures::programIconFileName(size), encodePng(programIcon(size)));
}

} // namespace Generator
