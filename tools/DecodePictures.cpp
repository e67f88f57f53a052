// kelvarin-decode: decodes the committed tiles and verse cards into the raw pictures that
// the program embeds, so that it never decodes a picture at run time (and never loads a
// JPEG decoder).
//
//   kelvarin-decode ASSETS_DIR OUTPUT_CPP
//
// Reads the 225 tiles of ASSETS_DIR/tiles and the nine cards of ASSETS_DIR/cards, at 1x
// and at 2x, with Qt's own JPEG reader (the one the program would use). The tiles of each
// scale are laid out as the grid shows them (15 x 15 tiles, row-major, touching). Writes
// everything to OUTPUT_CPP in RGB32 rows as the definitions that oracle/Pictures.cpp
// declares in DecodedPictures. Each picture starts on a page boundary of its own, so that
// only what is shown is read from the executable. The JPEG files stay the source of
// truth; the build runs this whenever one of them changes.

#include "oracle/Cell.h"
#include "oracle/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

constexpr int PageSize = 4096;

QImage readTile(const QDir& assets, int cell, int scale)
{
    const QString name = Pictures::scaledFileName(Pictures::tileFileName(cell), scale);
    QImageReader reader(assets.filePath(name));
    const QImage tile = reader.read();
    if (tile.isNull())
        throw Failure("cannot read " + name.toStdString() + ": " + reader.errorString().toStdString());
    const int side = Cell::TilePixels * scale;
    if (tile.size() != QSize(side, side))
        throw Failure(name.toStdString() + " is not " + std::to_string(side) + " pixels square");
    return tile.convertToFormat(QImage::Format_RGB32);
}

QImage readCard(const QDir& assets, int verse, int scale)
{
    const QString name = Pictures::scaledFileName(Pictures::cardFileName(verse), scale);
    QImageReader reader(assets.filePath(name));
    const QImage card = reader.read();
    if (card.isNull())
        throw Failure("cannot read " + name.toStdString() + ": " + reader.errorString().toStdString());
    return card.convertToFormat(QImage::Format_RGB32);
}

QImage sheet(const QDir& assets, int scale)
{
    const int side = Cell::TilePixels * scale;
    QImage sheet(side * Cell::GridSize, side * Cell::GridSize, QImage::Format_RGB32);
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const QImage tile = readTile(assets, cell, scale);
        for (int y = 0; y < side; ++y)
            std::memcpy(sheet.scanLine(Cell::row(cell) * side + y) + Cell::column(cell) * side * 4,
                        tile.constScanLine(y), std::size_t(side) * 4);
    }
    return sheet;
}

// The bytes of a sheet as a C++ string literal: printable characters as they are, the
// rest as three-digit octal escapes. A compiler reads this far faster than a list of
// numbers (about a second for both sheets).
void appendLiteral(QByteArray& out, const QImage& sheet)
{
    const qsizetype lineBytes = qsizetype(sheet.width()) * 4;
    for (int y = 0; y < sheet.height(); ++y) {
        const uchar* bytes = sheet.constScanLine(y);
        for (qsizetype start = 0; start < lineBytes; start += 256) {
            out.append('"');
            for (qsizetype i = start; i < qMin(lineBytes, start + 256); ++i) {
                const uchar c = bytes[i];
                if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
                    out.append(char(c));
                } else {
                    const char escape[] = {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)),
                                           char('0' + (c & 7))};
                    out.append(escape, sizeof escape);
                }
            }
            out.append("\"\n");
        }
    }
}

// One page-aligned array of a picture's pixels, named `name`.
void appendPicture(QByteArray& out, const char* name, const QImage& picture)
{
    // One byte more than the pixels: the literal's terminating zero.
    const qsizetype bytes = qsizetype(picture.width()) * 4 * picture.height() + 1;
    out.append(QByteArray("extern const unsigned char ") + name + "[];\n");
    out.append("alignas(" + QByteArray::number(PageSize) + ") const unsigned char " + name + "[" +
               QByteArray::number(bytes) + "] =\n");
    appendLiteral(out, picture);
    out.append(";\n");
}

QByteArray source(const QDir& assets)
{
    QByteArray out;
    out.append(
        "// Written by kelvarin-decode from assets/tiles and assets/cards; every build makes it again.\n"
        "namespace DecodedPictures {\n");
    appendPicture(out, "sheet1x", sheet(assets, 1));
    appendPicture(out, "sheet2x", sheet(assets, 2));

    QSize sizes1x[Cell::VerseCount];
    for (int scale : {1, 2}) {
        QByteArray table;
        for (int verse = 0; verse < Cell::VerseCount; ++verse) {
            const QImage card = readCard(assets, verse, scale);
            const QByteArray name = "card" + QByteArray::number(scale) + "x_" + QByteArray::number(verse);
            appendPicture(out, name.constData(), card);
            table.append(name + ", ");
            if (scale == 1)
                sizes1x[verse] = card.size();
            else if (card.size() != sizes1x[verse] * 2)
                throw Failure("the 2x card of verse " + std::to_string(verse) + " is not twice the 1x card");
        }
        const QByteArray tableName = "cards" + QByteArray::number(scale) + "x";
        out.append("extern const unsigned char* const " + tableName + "[];\n");
        out.append("const unsigned char* const " + tableName + "[] = {" + table + "};\n");
    }
    QByteArray widths;
    QByteArray heights;
    for (const QSize& size : sizes1x) {
        widths.append(QByteArray::number(size.width()) + ", ");
        heights.append(QByteArray::number(size.height()) + ", ");
    }
    out.append("extern const int cardWidths[];\nconst int cardWidths[] = {" + widths + "};\n");
    out.append("extern const int cardHeights[];\nconst int cardHeights[] = {" + heights + "};\n");
    out.append("} // namespace DecodedPictures\n");
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    // The JPEG reader is a Qt GUI image plugin; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvarin-decode ASSETS_DIR OUTPUT_CPP\n");
        return 2;
    }
    try {
        const QByteArray text = source(QDir(args.at(0)));
        QSaveFile file(args.at(1));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            throw Failure("cannot write " + args.at(1).toStdString());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kelvarin-decode: %s\n", failure.what());
        return 1;
    }
    return 0;
}
