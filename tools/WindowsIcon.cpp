// kelvarin-ico: puts the program icon's PNG pictures into one Windows icon file, for the
// Windows build's icon resource and its installer.
//
//   kelvarin-ico OUTPUT_ICO PNG...
//
// Each picture is stored as the PNG file it is (ICONDIR, one ICONDIRENTRY per picture, then
// the PNG files in the same order), which Windows reads in every size since Windows Vista.
// The pictures' sizes come from their PNG headers; each must be square, 1 to 256 pixels.

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

namespace {

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void put16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void put32(QByteArray& out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

quint32 bigEndian32(const QByteArray& data, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | uchar(data.at(at + i));
    return value;
}

// The side of a square PNG picture, from its IHDR chunk.
int pngSide(const QByteArray& png, const QString& name)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (png.size() < 24 || !png.startsWith(signature) || png.mid(12, 4) != "IHDR")
        throw Failure(name.toStdString() + " is not a PNG file");
    const quint32 width = bigEndian32(png, 16);
    const quint32 height = bigEndian32(png, 20);
    if (width != height || width < 1 || width > 256)
        throw Failure(name.toStdString() + " is not square or not 1 to 256 pixels");
    return int(width);
}

QByteArray iconFile(const QStringList& pngFiles)
{
    QList<QByteArray> pictures;
    for (const QString& name : pngFiles) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            throw Failure("cannot read " + name.toStdString());
        pictures.append(file.readAll());
    }

    QByteArray out;
    // ICONDIR: reserved, type 1 (icon), number of pictures.
    put16(out, 0);
    put16(out, 1);
    put16(out, quint32(pictures.size()));
    quint32 offset = 6 + 16 * quint32(pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        const int side = pngSide(pictures.at(i), pngFiles.at(i));
        // ICONDIRENTRY: width and height (0 stands for 256), no palette, reserved, one
        // plane, 32 bits per pixel, the size of the picture and where it starts.
        out.append(char(side == 256 ? 0 : side));
        out.append(char(side == 256 ? 0 : side));
        out.append('\0');
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(pictures.at(i).size()));
        put32(out, offset);
        offset += quint32(pictures.at(i).size());
    }
    for (const QByteArray& picture : pictures)
        out.append(picture);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kelvarin-ico OUTPUT_ICO PNG...\n");
        return 2;
    }
    QStringList pngFiles;
    for (int i = 2; i < argc; ++i)
        pngFiles.append(QString::fromLocal8Bit(argv[i]));
    try {
        const QByteArray icon = iconFile(pngFiles);
        QSaveFile out(QString::fromLocal8Bit(argv[1]));
        if (!out.open(QIODevice::WriteOnly) || out.write(icon) != icon.size() || !out.commit())
            throw Failure(std::string("cannot write ") + argv[1]);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "kelvarin-ico: %s\n", failure.what());
        return 1;
    }
    return 0;
}
