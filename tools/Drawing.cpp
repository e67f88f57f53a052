/*
 * Loads fixed font files, turns text into glyph outlines, makes blank pictures at a set
 * resolution, encodes them as JPEG or PNG and writes them to disk, throwing Failure at each step
 * that cannot give the expected result. loadFonts builds the fonts at a base size of 20 pixels,
 * and sized only changes that size. textPath shapes one line with QTextLayout and gathers each
 * glyph's outline into one path, so later drawing depends on outlines, not on font rendering.
 * Callers fill pictures from blankPicture or transparentPicture, then pass them through encodeJpeg
 * or encodePng and writeFile.
 */
#include "Drawing.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImageWriter>
#include <QRawFont>
#include <QTextLayout>

namespace Drawing {

namespace {

constexpr auto NotoFolder = "/usr/share/fonts/truetype/noto/";
// Pixels per metre at 96 dpi: 96 / 0.0254 m is about 3779.5, rounded to 3780. blankPicture
// multiplies it by scale, so a scale-2 picture gets 7560.
constexpr int DotsPerMeter96Dpi = 3780;

QFont loadFont(const QString& fileName, QFont::Weight weight)
{
    // fileName is appended to the folder as it is, so it must be a bare file name.
    const QString path = QString::fromLatin1(NotoFolder) + fileName;
    if (!QFileInfo::exists(path))
        throw Failure("font file missing: " + path.toStdString() +
                      " (install the Debian package fonts-noto-core)");
    // A failed load gives a negative id and no families, and both cases are rejected together
    // below.
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw Failure("font file does not load: " + path.toStdString());

    // Only the first family the file registers is used.
    QFont font(families.first());
    font.setWeight(weight);
    font.setStyle(QFont::StyleNormal);
    // No fallback to other fonts: a missing character must show up as glyph 0 and fail.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    // Base size only; callers get other sizes through sized().
    font.setPixelSize(20);

    // The font the database picks for this family and weight must be this very file (the
    // 'head' table carries the file's checksum and dates): another installed copy of the
    // family would draw different pixels.
    const QRawFont raw = QRawFont::fromFont(font);
    const QRawFont fromFile(path, 20, QFont::PreferNoHinting);
    if (!raw.isValid() || raw.familyName() != families.first() || raw.weight() != weight ||
        raw.style() != QFont::StyleNormal || raw.fontTable("head").isEmpty() ||
        raw.fontTable("head") != fromFile.fontTable("head"))
        throw Failure("font " + families.first().toStdString() + " does not resolve to the face of " +
                      path.toStdString());
    return font;
}

} // namespace

Fonts loadFonts()
{
    Fonts fonts;
    fonts.devanagariBold = loadFont(QStringLiteral("NotoSansDevanagari-Bold.ttf"), QFont::Bold);
    fonts.latin = loadFont(QStringLiteral("NotoSans-Regular.ttf"), QFont::Normal);
    fonts.latinBold = loadFont(QStringLiteral("NotoSans-Bold.ttf"), QFont::Bold);
    return fonts;
}

QFont sized(const QFont& font, int pixelSize)
{
    QFont result = font;
    // Sizes below 1 are raised to 1, so 0 or -3 gives a 1-pixel font instead of an invalid size.
    result.setPixelSize(qMax(1, pixelSize));
    return result;
}

QPainterPath textPath(const QString& text, const QFont& font, DottedCircles dotted)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        throw Failure("cannot lay out text: " + text.toStdString());
    // A very wide line, so the single line holds the whole text; with NoWrap there is never a
    // second line.
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Run positions are in layout coordinates with the line top at y = 0, so subtracting the
    // ascent puts the baseline at 0. For example, a glyph at y = 21 with ascent 21 lands at y = 0.
    const qreal baseline = line.ascent();
    const QString dottedCircle(QChar(0x25CC));
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        // Even with NoFontMerging, a run in another family or weight is still caught here.
        if (raw.familyName() != font.family() || raw.weight() != font.weight())
            throw Failure("text fell back to font " + raw.familyName().toStdString() + ": " +
                          text.toStdString());
        const QList<quint32> dottedIndexes = raw.glyphIndexesForString(dottedCircle);
        // 0 stands for no dotted-circle glyph in this font and is never matched, because glyph 0
        // fails earlier in the loop.
        const quint32 dottedGlyph = dottedIndexes.isEmpty() ? 0 : dottedIndexes.first();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Glyph 0 is the font's missing-character glyph.
            if (glyphs[i] == 0)
                throw Failure("font " + raw.familyName().toStdString() +
                              " lacks a character of: " + text.toStdString());
            if (dottedGlyph != 0 && glyphs[i] == dottedGlyph) {
                if (dotted == DottedCircles::Forbidden)
                    throw Failure("shaping produced a dotted circle (broken cluster) in: " +
                                  text.toStdString());
                // With Dropped, only the placeholder is skipped, and the rest of the cluster keeps
                // its shaped position.
                continue;
            }
            path.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] - QPointF(0, baseline)));
        }
    }
    // Empty or whitespace-only text may give an empty path; any other text without an outline
    // fails.
    if (path.isEmpty() && !text.trimmed().isEmpty())
        throw Failure("text has no outline: " + text.toStdString());
    return path;
}

QImage blankPicture(int width, int height, const QColor& fill, int scale)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Scale 2 doubles the pixels per metre, so a 2x picture has the same physical size as its 1x
    // twin.
    image.setDotsPerMeterX(DotsPerMeter96Dpi * scale);
    image.setDotsPerMeterY(DotsPerMeter96Dpi * scale);
    image.fill(fill);
    return image;
}

QImage transparentPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(DotsPerMeter96Dpi);
    image.setDotsPerMeterY(DotsPerMeter96Dpi);
    image.fill(Qt::transparent);
    return image;
}

QByteArray encodeJpeg(const QImage& image, const JpegOptions& options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(options.quality);
    writer.setOptimizedWrite(options.optimized);
    writer.setProgressiveScanWrite(options.progressive);
    // RGB32 keeps three colour components even where a picture is all grey.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        throw Failure("JPEG encoding failed (is the Qt jpeg image plugin installed?)");
    return bytes;
}

QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(100); // Qt 6 scales this 0..100 onto zlib levels 0..9
    if (!writer.write(image))
        throw Failure("PNG encoding failed");
    return bytes;
}

void writeFile(const QDir& dir, const QString& relativePath, const QByteArray& bytes)
{
    const QString path = dir.filePath(relativePath);
    // mkpath creates every missing parent and also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Failure("cannot create folder for " + path.toStdString());
    QFile file(path);
    // A short write counts as failure, as does a failed flush; Truncate removes any longer earlier
    // content of the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw Failure("cannot write " + path.toStdString());
}

} // namespace Drawing
