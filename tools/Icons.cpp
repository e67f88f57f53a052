#include "Drawing.h"
#include "IcoFile.h"

#include "oracle/Pictures.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

using namespace Drawing;

namespace {

// The pointing hand, one character per pixel, drawn for a 16-colour palette:
// K black outline, W white, g light grey and G dark grey shading, . transparent.
// The top pixel of the index fingertip is the hot spot (Pictures::HandHotSpotX/Y).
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

IcoFile::Picture handPicture(bool twoColours)
{
    for (int y = 0; y < HandSize; ++y)
        if (std::strlen(HandArt[y]) != HandSize)
            throw Failure("hand art row " + std::to_string(y) + " is not 32 pixels wide");
    const char tip = HandArt[Pictures::HandHotSpotY][Pictures::HandHotSpotX];
    const bool topmost =
        Pictures::HandHotSpotY == 0 || HandArt[Pictures::HandHotSpotY - 1][Pictures::HandHotSpotX] == '.';
    if (tip == '.' || !topmost)
        throw Failure("the hand's fingertip is not at the hot spot of oracle/Pictures.h");

    IcoFile::Picture picture;
    picture.size = HandSize;
    picture.bitsPerPixel = twoColours ? 1 : 4;
    picture.palette = twoColours ? QList<QRgb>{qRgb(0, 0, 0), qRgb(0xFF, 0xFF, 0xFF)} : Palette16;
    for (int y = 0; y < HandSize; ++y) {
        for (int x = 0; x < HandSize; ++x) {
            const char symbol = HandArt[y][x];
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

// The program icon: a black oval ring with a black dot at its centre on a white square.
QImage programIcon(int size)
{
    QImage image = blankPicture(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 32.0;
    const QPointF centre(size / 2.0, size / 2.0);
    painter.setPen(QPen(Qt::black, 3.0 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 12.5 * unit, 9.0 * unit);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 3.0 * unit, 3.0 * unit);
    painter.end();
    return image;
}

// 256 greys hold every shade of the black and white design exactly.
IcoFile::Picture programIconPicture(const QImage& image)
{
    IcoFile::Picture picture;
    picture.size = image.width();
    picture.bitsPerPixel = 8;
    for (int i = 0; i < 256; ++i)
        picture.palette.append(qRgb(i, i, i));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            picture.indexes.append(quint8(qGray(image.pixel(x, y))));
            picture.transparent.append(false);
        }
    }
    return picture;
}

// The icon as the 8-bit file holds it, for the PNG twin.
QImage fromGreys(const IcoFile::Picture& picture)
{
    QImage image = blankPicture(picture.size, picture.size);
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x)
            image.setPixel(x, y, picture.palette[picture.indexes[y * picture.size + x]]);
    return image;
}

} // namespace

namespace Generator {

void writeIcons(const QDir& out)
{
    writeFile(out, Pictures::HandPointerFileName, IcoFile::encode(handPicture(false)));
    writeFile(out, Pictures::HandPointerMonoFileName, IcoFile::encode(handPicture(true)));

    const IcoFile::Picture icon = programIconPicture(programIcon(32));
    writeFile(out, Pictures::ProgramIconFileName, IcoFile::encode(icon));
    writeFile(out, Pictures::ProgramIconPngFileName, encodePng(fromGreys(icon)));
    // For desktop packaging only; not embedded in the program.
    writeFile(out, QStringLiteral("packaging/kelvarin-256.png"), encodePng(programIcon(256)));
}

} // namespace Generator
