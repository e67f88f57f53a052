// kelvarin-decode: writes the tiles as the program carries them, from the committed JPEG
// files, read with Qt's JPEG reader.
//
//   kelvarin-decode ASSETS_DIR OUTPUT_FILE
//
// Reads the 225 tiles of ASSETS_DIR/tiles at 1x and at 2x and writes OUTPUT_FILE, a C++
// source with the definitions of namespace BuiltTiles that pictures/Pictures.cpp reads:
//   tiles1x, tiles1xCount, tileOfCell1x   the 1x tiles decoded, each different tile once,
//                                         one under the other in RGB32 rows, and the place
//                                         of each cell's tile among them; every start
//                                         paints them, read in place
//   tiles2xCells, tiles2xCount,           the 2x tiles, each different one once, as the
//   tileOfCell2x                          cell whose file the program's resources hold
//                                         (the first cell that shows it: assets/CMakeLists.txt
//                                         embeds those files), and the place of each cell's
//                                         tile among them
// The build runs this whenever a tile changes; the JPEG files stay the source of truth.

#include "oracle/Cell.h"
#include "pictures/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The 1x tiles are read in place from pages of their own.
constexpr int PageSize = 4096;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

// The tile files at a scale, each different one once (by its bytes, in the order the cells
// first show it, as the cell that first shows it), and the place of each cell's tile among them.
struct DifferentTiles
{
    QList<int> cells;
    QByteArray tileOfCell;
};

DifferentTiles differentTiles(const QDir& assets, int scale)
{
    DifferentTiles tiles;
    QHash<QByteArray, int> known;
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const QByteArray jpeg =
            readFile(assets.filePath(Pictures::scaledFileName(Pictures::tileFileName(cell), scale)));
        if (!known.contains(jpeg)) {
            known.insert(jpeg, int(tiles.cells.size()));
            tiles.cells.append(cell);
        }
        tiles.tileOfCell.append(char(known.value(jpeg)));
    }
    return tiles;
}

// The 1x tiles decoded by Qt's reader, each different one once, one under the other.
QImage tiles1xColumn(const QDir& assets, const DifferentTiles& tiles)
{
    const int side = Pictures::TileSide;
    QImage column(side, side * int(tiles.cells.size()), QImage::Format_RGB32);
    for (qsizetype index = 0; index < tiles.cells.size(); ++index) {
        const QString path = assets.filePath(Pictures::tileFileName(tiles.cells.at(index)));
        QImageReader reader(path, "jpeg");
        const QImage tile = reader.read().convertToFormat(QImage::Format_RGB32);
        if (tile.isNull())
            throw Failure("Qt's JPEG reader cannot read " + path.toStdString() + ": " +
                          reader.errorString().toStdString());
        if (tile.size() != QSize(side, side))
            throw Failure(path.toStdString() + " is not " + std::to_string(side) + " pixels square");
        for (int y = 0; y < side; ++y)
            std::memcpy(column.scanLine(int(index) * side + y), tile.constScanLine(y), std::size_t(side) * 4);
    }
    return column;
}

// The bytes of a picture as a C++ string literal: printable characters as they are, the
// rest as three-digit octal escapes. A compiler reads this far faster than a list of
// numbers, and far faster than rcc's output for the same bytes.
void appendLiteral(QByteArray& out, const QImage& picture)
{
    const qsizetype lineBytes = qsizetype(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* bytes = picture.constScanLine(y);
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

void appendNumbers(QByteArray& out, const QByteArray& name, const QList<int>& numbers)
{
    out.append("const unsigned char " + name + "[" + QByteArray::number(numbers.size()) + "] = {");
    for (qsizetype i = 0; i < numbers.size(); ++i)
        out.append((i % 25 == 0 ? "\n    " : " ") + QByteArray::number(numbers.at(i)) + ",");
    out.append("\n};\n");
}

QList<int> numbersOf(const QByteArray& bytes)
{
    QList<int> numbers;
    for (const char byte : bytes)
        numbers.append(uchar(byte));
    return numbers;
}

QByteArray tilesSource(const QDir& assets)
{
    const DifferentTiles different1x = differentTiles(assets, 1);
    const DifferentTiles different2x = differentTiles(assets, 2);
    const QImage column = tiles1xColumn(assets, different1x);
    // One byte more than the pixels: the literal's terminating zero.
    const qsizetype bytes = qsizetype(column.width()) * 4 * column.height() + 1;
    QByteArray out;
    out.append("// Written by kelvarin-decode from assets/tiles; every build makes it again.\n"
               "namespace BuiltTiles {\n"
               "extern const int tiles1xCount;\n"
               "extern const unsigned char tileOfCell1x[];\n"
               "extern const unsigned char tiles1x[];\n"
               "extern const int tiles2xCount;\n"
               "extern const unsigned char tiles2xCells[];\n"
               "extern const unsigned char tileOfCell2x[];\n");
    out.append("const int tiles1xCount = " + QByteArray::number(different1x.cells.size()) + ";\n");
    appendNumbers(out, "tileOfCell1x", numbersOf(different1x.tileOfCell));
    out.append("const int tiles2xCount = " + QByteArray::number(different2x.cells.size()) + ";\n");
    appendNumbers(out, "tiles2xCells", different2x.cells);
    appendNumbers(out, "tileOfCell2x", numbersOf(different2x.tileOfCell));
    out.append("alignas(" + QByteArray::number(PageSize) + ") const unsigned char tiles1x[" +
               QByteArray::number(bytes) + "] =\n");
    appendLiteral(out, column);
    out.append(";\n} // namespace BuiltTiles\n");
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Failure("cannot write " + path.toStdString());
}

} // namespace

int main(int argc, char* argv[])
{
    // The JPEG reader is a Qt GUI image plugin; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvarin-decode ASSETS_DIR OUTPUT_FILE\n");
        return 2;
    }
    try {
        // Everything is read and checked before the file is written.
        writeFile(args.at(1), tilesSource(QDir(args.at(0))));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kelvarin-decode: %s\n", failure.what());
        return 1;
    }
    return 0;
}
