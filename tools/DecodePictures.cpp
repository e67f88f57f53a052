// kelvarin-decode: turns the committed tiles and verse cards into the forms the program
// embeds, so that it never runs a JPEG decoder.
//
//   kelvarin-decode ASSETS_DIR OUTPUT_DIR
//
// Reads the 225 tiles of ASSETS_DIR/tiles and the nine cards of ASSETS_DIR/cards, at 1x
// and at 2x, and writes into OUTPUT_DIR:
//   Tiles1x.cpp            the 1x tiles, decoded by Qt's JPEG reader, each different tile
//                          once, one under the other, in RGB32 rows, and the place of each
//                          cell's tile among them: the definitions of DecodedPictures::tiles1x,
//                          tileOfCell1x and tiles1xCount that pictures/Pictures.cpp reads
//                          in place at every start
//   stored/tiles@2x        the 2x tiles in the stored form (pictures/StoredPicture.h), each
//                          different tile once, after the index of the tile of each cell
//   stored/cards/verse-N   each card at 1x, and verse-N@2x at 2x, in the stored form
// The build packs the stored files into the program with zstd. Each stored picture is
// decoded here as the program will decode it and must give exactly the pixels of Qt's
// JPEG reader, or nothing is written. The JPEG files stay the source of truth; the build
// runs this whenever one of them changes.

#include "oracle/Cell.h"
#include "pictures/Pictures.h"
#include "pictures/StoredPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSaveFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

// libjpeg's headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

constexpr int PageSize = 4096;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Failure("cannot write " + path.toStdString());
}

QImage decodeWithQt(const QByteArray& jpeg, const QString& name)
{
    const QImage image = QImage::fromData(jpeg, "jpeg");
    if (image.isNull())
        throw Failure("Qt's JPEG reader cannot read " + name.toStdString());
    return image.convertToFormat(QImage::Format_RGB32);
}

// --- The stored form, written from a JPEG file's coefficients ---------------------------

void append16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void append32(QByteArray& out, quint32 value)
{
    append16(out, int(value & 0xFFFF));
    append16(out, int(value >> 16));
}

void appendValue(QByteArray& out, int value)
{
    if (value >= -127 && value <= 127) {
        out.append(char(value));
        return;
    }
    out.append(char(StoredPicture::WideValue));
    append16(out, value);
}

struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// What the stored form takes from a JPEG file, as libjpeg reads it.
struct JpegCoefficients
{
    int width = 0;
    int height = 0;
    bool sampled420 = false; // 8-bit YCbCr, Y at full size and Cb, Cr at half
    UINT16 quantization[StoredPicture::ComponentCount][StoredPicture::CoefficientCount] = {};
    int blocksAcross[StoredPicture::ComponentCount] = {};
    int blocksDown[StoredPicture::ComponentCount] = {};
    // Each component's blocks, row by row, from malloc.
    JCOEF (*blocks[StoredPicture::ComponentCount])[StoredPicture::CoefficientCount] = {};

    void release()
    {
        for (auto*& component : blocks) {
            std::free(component);
            component = nullptr;
        }
    }
};

// Reads the coefficients of a JPEG file without decoding a pixel. libjpeg leaves by
// longjmp on an error, so no object here has a destructor; false, with `message` set,
// and nothing allocated, on an error.
bool readCoefficients(const QByteArray& jpeg, JpegCoefficients& out, char* message, std::size_t messageSize)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        out.release();
        std::snprintf(message, messageSize, "%s", errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&info);
    out.width = int(info.image_width);
    out.height = int(info.image_height);
    out.sampled420 = info.num_components == StoredPicture::ComponentCount && info.data_precision == 8 &&
                     info.jpeg_color_space == JCS_YCbCr && info.comp_info[0].h_samp_factor == 2 &&
                     info.comp_info[0].v_samp_factor == 2 && info.comp_info[1].h_samp_factor == 1 &&
                     info.comp_info[1].v_samp_factor == 1 && info.comp_info[2].h_samp_factor == 1 &&
                     info.comp_info[2].v_samp_factor == 1;
    if (out.sampled420) {
        for (int component = 0; component < StoredPicture::ComponentCount; ++component) {
            jpeg_component_info& details = info.comp_info[component];
            std::memcpy(out.quantization[component], details.quant_table->quantval,
                        sizeof out.quantization[component]);
            const int across = int(details.width_in_blocks);
            const int down = int(details.height_in_blocks);
            out.blocksAcross[component] = across;
            out.blocksDown[component] = down;
            out.blocks[component] = static_cast<JCOEF(*)[StoredPicture::CoefficientCount]>(
                std::malloc(sizeof(JBLOCK) * std::size_t(across) * std::size_t(down)));
            if (!out.blocks[component])
                ERREXIT(&info, JERR_OUT_OF_MEMORY);
            for (int y = 0; y < down; ++y) {
                JBLOCKARRAY row = info.mem->access_virt_barray(
                    reinterpret_cast<j_common_ptr>(&info), coefficients[component], JDIMENSION(y), 1, FALSE);
                std::memcpy(out.blocks[component] + qsizetype(y) * across, row[0],
                            sizeof(JBLOCK) * std::size_t(across));
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The stored form of a JPEG file: its quantization tables and quantized coefficients.
// Empty, with `error` set, if the file is not a picture the program's decoder takes.
QByteArray storedFromJpeg(const QByteArray& jpeg, std::string& error)
{
    JpegCoefficients coefficients;
    char message[JMSG_LENGTH_MAX] = {};
    if (!readCoefficients(jpeg, coefficients, message, sizeof message)) {
        error = message;
        return {};
    }
    const std::unique_ptr<JpegCoefficients, void (*)(JpegCoefficients*)> release(
        &coefficients, [](JpegCoefficients* read) { read->release(); });
    if (!coefficients.sampled420) {
        error = "not an 8-bit YCbCr JPEG with 4:2:0 sampling";
        return {};
    }
    const QSize size(coefficients.width, coefficients.height);
    QByteArray header;
    append16(header, size.width());
    append16(header, size.height());
    for (const auto& table : coefficients.quantization)
        for (const UINT16 value : table)
            append16(header, value);

    QByteArray dc;
    QByteArray runs;
    QByteArray ac;
    for (int component = 0; component < StoredPicture::ComponentCount; ++component) {
        const QSize blocks = StoredPicture::blocks(size, component);
        if (blocks != QSize(coefficients.blocksAcross[component], coefficients.blocksDown[component])) {
            error = "unexpected number of blocks";
            return {};
        }
        int previousDc = 0;
        for (qsizetype i = 0; i < qsizetype(blocks.width()) * blocks.height(); ++i) {
            const JCOEF* block = coefficients.blocks[component][i];
            appendValue(dc, block[0] - previousDc);
            previousDc = block[0];
            int zeros = 0;
            for (int k = 1; k < StoredPicture::CoefficientCount; ++k) {
                const int value = block[StoredPicture::ZigzagToNatural[k]];
                if (value == 0) {
                    ++zeros;
                    continue;
                }
                runs.append(char(zeros));
                appendValue(ac, value);
                zeros = 0;
            }
            runs.append(char(StoredPicture::EndOfBlock));
        }
    }
    append32(header, quint32(dc.size()));
    append32(header, quint32(runs.size()));
    append32(header, quint32(ac.size()));
    return header + dc + runs + ac;
}

// The stored form of a committed picture, checked: the program's decoder must turn it into
// exactly what Qt's JPEG reader makes of the file.
QByteArray storedPicture(const QDir& assets, const QString& name, QSize expectedSize)
{
    const QByteArray jpeg = readFile(assets.filePath(name));
    std::string error;
    const QByteArray stored = storedFromJpeg(jpeg, error);
    if (stored.isEmpty())
        throw Failure(name.toStdString() + ": " + error);
    const QImage expected = decodeWithQt(jpeg, name);
    if (expectedSize.isValid() && expected.size() != expectedSize)
        throw Failure(name.toStdString() + " is " + std::to_string(expected.width()) + " x " +
                      std::to_string(expected.height()) + " pixels, not " +
                      std::to_string(expectedSize.width()) + " x " + std::to_string(expectedSize.height()));
    if (StoredPicture::decode(stored) != expected)
        throw Failure(name.toStdString() +
                      ": the stored form does not decode to the pixels of Qt's JPEG reader");
    return stored;
}

// --- The outputs ------------------------------------------------------------------------

QString tileName(int cell, int scale)
{
    return Pictures::scaledFileName(Pictures::tileFileName(cell), scale);
}

// The tile files at a scale, each different one once (by its bytes, in the order the cells
// first show it), and the place of each cell's tile among them.
struct DifferentTiles
{
    QStringList names;
    QByteArray tileOfCell;
};

DifferentTiles differentTiles(const QDir& assets, int scale)
{
    DifferentTiles tiles;
    QHash<QByteArray, int> known;
    for (int cell = 0; cell < Cell::Count; ++cell) {
        const QString name = tileName(cell, scale);
        const QByteArray jpeg = readFile(assets.filePath(name));
        if (!known.contains(jpeg)) {
            known.insert(jpeg, int(tiles.names.size()));
            tiles.names.append(name);
        }
        tiles.tileOfCell.append(char(known.value(jpeg)));
    }
    return tiles;
}

// The 1x tiles decoded by Qt's reader: each different tile once, one under the other, and
// the place of each cell's tile among them.
struct Tiles1x
{
    QImage column;
    QByteArray tileOfCell;
};

Tiles1x tiles1x(const QDir& assets)
{
    const int side = Pictures::TileSide;
    const DifferentTiles different = differentTiles(assets, 1);
    QImage column(side, side * int(different.names.size()), QImage::Format_RGB32);
    for (qsizetype index = 0; index < different.names.size(); ++index) {
        const QString& name = different.names.at(index);
        const QImage tile = decodeWithQt(readFile(assets.filePath(name)), name);
        if (tile.size() != QSize(side, side))
            throw Failure(name.toStdString() + " is not " + std::to_string(side) + " pixels square");
        for (int y = 0; y < side; ++y)
            std::memcpy(column.scanLine(int(index) * side + y), tile.constScanLine(y), std::size_t(side) * 4);
    }
    return {column, different.tileOfCell};
}

// The bytes of a picture as a C++ string literal: printable characters as they are, the
// rest as three-digit octal escapes. A compiler reads this far faster than a list of
// numbers.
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

QByteArray tilesSource(const Tiles1x& tiles)
{
    // One byte more than the pixels: the literal's terminating zero.
    const qsizetype bytes = qsizetype(tiles.column.width()) * 4 * tiles.column.height() + 1;
    QByteArray out;
    out.append("// Written by kelvarin-decode from assets/tiles; every build makes it again.\n"
               "namespace DecodedPictures {\n"
               "extern const int tiles1xCount;\n"
               "extern const unsigned char tileOfCell1x[];\n"
               "extern const unsigned char tiles1x[];\n");
    out.append("const int tiles1xCount = " +
               QByteArray::number(tiles.column.height() / tiles.column.width()) + ";\n");
    out.append("const unsigned char tileOfCell1x[" + QByteArray::number(tiles.tileOfCell.size()) + "] = {");
    for (qsizetype cell = 0; cell < tiles.tileOfCell.size(); ++cell)
        out.append((cell % 25 == 0 ? "\n    " : " ") + QByteArray::number(uchar(tiles.tileOfCell.at(cell))) +
                   ",");
    out.append("\n};\n");
    out.append("alignas(" + QByteArray::number(PageSize) + ") const unsigned char tiles1x[" +
               QByteArray::number(bytes) + "] =\n");
    appendLiteral(out, tiles.column);
    out.append(";\n} // namespace DecodedPictures\n");
    return out;
}

// The 2x tiles: the tile index of each cell, then each different tile once.
QByteArray storedTiles2x(const QDir& assets)
{
    const int side = Pictures::TileSide * 2;
    const DifferentTiles different = differentTiles(assets, 2);
    QByteArray tiles;
    for (const QString& name : different.names) {
        const QByteArray stored = storedPicture(assets, name, QSize(side, side));
        append32(tiles, quint32(stored.size()));
        tiles.append(stored);
    }
    return different.tileOfCell + tiles;
}

void writeOutputs(const QDir& assets, const QDir& output)
{
    // Everything is made and checked before the first file is written.
    const QByteArray tiles2x = storedTiles2x(assets);
    QList<QPair<QString, QByteArray>> cards;
    for (int verse = 0; verse < Cell::VerseCount; ++verse) {
        const QString name1x = Pictures::cardFileName(verse);
        const QByteArray card1x = storedPicture(assets, name1x, QSize());
        const QSize size1x = StoredPicture::size(card1x);
        const QString name2x = Pictures::scaledFileName(name1x, 2);
        cards.append({Pictures::storedCardName(verse, 1), card1x});
        cards.append({Pictures::storedCardName(verse, 2), storedPicture(assets, name2x, size1x * 2)});
    }
    const QByteArray tiles1xSource = tilesSource(tiles1x(assets));

    writeFile(output.filePath(QStringLiteral("Tiles1x.cpp")), tiles1xSource);
    writeFile(output.filePath(QStringLiteral("stored/") + Pictures::StoredTiles2xName), tiles2x);
    for (const auto& [name, bytes] : cards)
        writeFile(output.filePath(QStringLiteral("stored/") + name), bytes);
}

} // namespace

int main(int argc, char* argv[])
{
    // The JPEG reader is a Qt GUI image plugin; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvarin-decode ASSETS_DIR OUTPUT_DIR\n");
        return 2;
    }
    try {
        writeOutputs(QDir(args.at(0)), QDir(args.at(1)));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kelvarin-decode: %s\n", failure.what());
        return 1;
    }
    return 0;
}
