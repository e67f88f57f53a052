// kelvarin-cardpictures: decodes the committed verse cards into the lossless PNG copies
// that the program embeds, so that it never needs a JPEG decoder at run time (libjpeg and
// Qt's JPEG plugin would otherwise be loaded, half a megabyte, for one card).
//
//   kelvarin-cardpictures ASSETS_DIR OUTPUT_DIR
//
// Reads every card of ASSETS_DIR/cards at 1x and at 2x with Qt's own JPEG reader (the one
// the program would use) and writes each as OUTPUT_DIR/cards/verse-N.png (and @2x): the
// same pixels, RGB without alpha. The JPEG files stay the source of truth; the build runs
// this whenever one of them changes.

#include "oracle/Cell.h"
#include "oracle/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

namespace {

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void convert(const QDir& assets, const QDir& output, int verse, int scale)
{
    const QString source = Pictures::scaledFileName(Pictures::cardFileName(verse), scale);
    QImageReader reader(assets.filePath(source));
    const QImage card = reader.read();
    if (card.isNull())
        throw Failure("cannot read " + source.toStdString() + ": " + reader.errorString().toStdString());

    const QString target = Pictures::scaledFileName(Pictures::embeddedCardFileName(verse), scale);
    if (!output.mkpath(QFileInfo(target).path()))
        throw Failure("cannot make the folder of " + target.toStdString());
    QSaveFile file(output.filePath(target));
    QImageWriter writer(&file, "png");
    // Smallest file: the program decodes one card per click.
    writer.setCompression(9);
    if (!file.open(QIODevice::WriteOnly) || !writer.write(card.convertToFormat(QImage::Format_RGB32)) ||
        !file.commit())
        throw Failure("cannot write " + target.toStdString());
}

} // namespace

int main(int argc, char* argv[])
{
    // The image plugins are Qt GUI's; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kelvarin-cardpictures ASSETS_DIR OUTPUT_DIR\n");
        return 2;
    }
    try {
        const QDir assets(args.at(0));
        const QDir output(args.at(1));
        for (int verse = 0; verse < Cell::VerseCount; ++verse)
            for (int scale : {1, 2})
                convert(assets, output, verse, scale);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kelvarin-cardpictures: %s\n", failure.what());
        return 1;
    }
    return 0;
}
