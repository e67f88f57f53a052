#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <stdexcept>

// Shared helpers of the picture generator: fonts loaded from fixed files, text turned
// into glyph outlines (so no font rendering setting of the machine can change a pixel),
// and picture files written with fixed settings.
namespace Drawing {

// Every failure of the generator is one of these; main() prints it and exits non-zero.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The font files the pictures are drawn with (Debian packages fonts-noto-core).
struct Fonts
{
    QFont devanagariBold; // Noto Sans Devanagari Bold: tiles and the verse line of the cards
    QFont latin;          // Noto Sans Regular: transliteration lines
    QFont latinBold;      // Noto Sans Bold: English lines
};

// Loads the font files; throws Failure when one is missing or does not load as expected.
Fonts loadFonts();

// The font at a whole pixel size; finer sizes come from scaling the outline.
QFont sized(const QFont& font, int pixelSize);

enum class DottedCircles
{
    Forbidden,
    Dropped
};

// The shaped outline of one line of text, baseline at y = 0, pen position 0 at x = 0.
// Throws Failure for a character the font lacks or for a dotted-circle placeholder
// (the shaper's sign of a broken cluster) unless dropping them is asked for: a vowel
// sign standing alone on a tile is drawn without its placeholder base.
QPainterPath textPath(const QString& text, const QFont& font,
                      DottedCircles dotted = DottedCircles::Forbidden);

// A white RGB picture of the given size with a fixed resolution: 96 dpi, or 192 dpi
// for a picture drawn at scale 2 (the same physical size as its 1x twin).
QImage blankPicture(int width, int height, const QColor& fill = Qt::white, int scale = 1);
// A fully transparent ARGB picture, 96 dpi.
QImage transparentPicture(int width, int height);

struct JpegOptions
{
    int quality = 90;
    bool progressive = false;
    bool optimized = false;
};

QByteArray encodeJpeg(const QImage& image, const JpegOptions& options);
QByteArray encodePng(const QImage& image);

// Writes bytes to dir/relativePath, creating folders; throws Failure on any error.
void writeFile(const QDir& dir, const QString& relativePath, const QByteArray& bytes);

} // namespace Drawing

// Every tile, card and hand pointer is drawn at these scales (the 2x files carry "@2x").
inline constexpr int PictureScales[] = {1, 2};

// The parts of the picture set, each writing its files under the output folder.
namespace Generator {
void writeTiles(const Drawing::Fonts& fonts, const QDir& out);
void writeCards(const Drawing::Fonts& fonts, const QDir& out);
void writeIcons(const QDir& out);
// Enlarged contact sheets of what was written, for looking at (not part of the assets).
void writePreviews(const QDir& assets, const QDir& previewDir);
} // namespace Generator
