/*
 * Draws each verse card in code and writes it as a JPEG at every picture scale. Each of the three
 * text bands (the verse, its transliteration and its rendering) becomes a filled painter path
 * centred on x = 0. A band wider than the card's margins shrinks on its own. If the bands are then
 * too tall to stack, all of them shrink together. The bands are spaced with equal gaps on a white
 * picture, and a band that would leave the card stops the run with a Failure.
 */
#include "Drawing.h"

#include "oracle/Cell.h"
#include "oracle/Verses.h"
#include "pictures/Pictures.h"
#include "pictures/VerseCards.h"

#include <QPainter>

using namespace Drawing;

namespace {

QSize cardSize(int verse)
{
    if (verse == 1)
        return {393, 114};
    if (verse == 2 || verse == 6)
        return {396, 110};
    return {396, 114};
}

const QColor VerseColour = QColor::fromRgb(CardColours::Verse);
const QColor TransliterationColour = QColor::fromRgb(CardColours::Transliteration);
const QColor RenderingColour = QColor::fromRgb(CardColours::Rendering);

constexpr qreal SideMargin = 5.0;
constexpr qreal MinimumGap = 2.0;

struct BandStyle
{
    const QFont* font;
    int pixelSize;
    // Used only for bands of more than one line, so the verse band's 0 has no effect on its single
    // line.
    qreal lineSpacing; // baseline to baseline, in pixels at pixelSize
    QColor colour;
};

struct Band
{
    QPainterPath path; // lines centred on x = 0, first baseline at y = 0
    QColor colour;
};

Band makeBand(const QStringList& lines, const BandStyle& style)
{
    const QFont font = sized(*style.font, style.pixelSize);
    Band band{QPainterPath(), style.colour};
    band.path.setFillRule(Qt::WindingFill);
    qreal baseline = 0;
    for (const QString& line : lines) {
        QPainterPath path = textPath(line, font);
        // Each line is centred on its own ink, so lines of different widths share the axis x = 0.
        path.translate(-path.boundingRect().center().x(), baseline);
        band.path.addPath(path);
        baseline += style.lineSpacing;
    }
    return band;
}

// The card is laid out in 1x pixels; at scale 2 the same layout is painted twice as large.
QImage drawCard(int verse, const Fonts& fonts, int scale)
{
    const QSize size = cardSize(verse);
    QList<Band> bands = {
        makeBand({Verses::text(verse)}, {&fonts.devanagariBold, 19, 0, VerseColour}),
        makeBand(Verses::transliteration(verse), {&fonts.latin, 13, 14.5, TransliterationColour}),
        makeBand(Verses::rendering(verse), {&fonts.latinBold, 13, 15.0, RenderingColour}),
    };

    // Each band shrinks on its own until its widest line fits between the margins.
    const qreal maxWidth = size.width() - 2 * SideMargin;
    for (Band& band : bands) {
        const qreal width = band.path.boundingRect().width();
        // One factor for both axes keeps the lettering's proportions, so the band also gets
        // shorter. For example, a 400-pixel band on a 396-wide card has 386 pixels of room and
        // scales by 386 / 400 = 0.965.
        if (width > maxWidth)
            band.path = QTransform::fromScale(maxWidth / width, maxWidth / width).map(band.path);
    }
    // All bands shrink together if they do not fit above one another.
    qreal inkHeight = 0;
    for (const Band& band : bands)
        inkHeight += band.path.boundingRect().height();
    // For three bands, four gaps of at least MinimumGap are kept. On a card 114 high that leaves
    // 114 − 8 = 106 pixels of ink.
    const qreal maxInkHeight = size.height() - MinimumGap * (bands.size() + 1);
    if (inkHeight > maxInkHeight) {
        const qreal shrink = maxInkHeight / inkHeight;
        for (Band& band : bands)
            band.path = QTransform::fromScale(shrink, shrink).map(band.path);
        inkHeight = maxInkHeight;
    }

    // Equal white space above, between and below the bands.
    const qreal gap = (size.height() - inkHeight) / (bands.size() + 1);
    QImage image = blankPicture(size.width() * scale, size.height() * scale, Qt::white, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (scale != 1)
        painter.scale(scale, scale);
    qreal top = gap;
    for (const Band& band : bands) {
        const QRectF ink = band.path.boundingRect();
        // Moves the band's ink top down to `top`, whatever its baseline, and its centre line to
        // the middle of the card.
        const QPainterPath placed = band.path.translated(size.width() / 2.0, top - ink.top());
        const QRectF placedInk = placed.boundingRect();
        if (placedInk.left() < 0 || placedInk.right() > size.width() || placedInk.top() < 0 ||
            placedInk.bottom() > size.height())
            throw Failure("verse card " + std::to_string(verse) + ": text does not fit");
        painter.fillPath(placed, band.colour);
        top += ink.height() + gap;
    }
    painter.end();
    return image;
}

} // namespace

namespace Generator {

void writeCards(const Fonts& fonts, const QDir& out)
{
    for (int verse = 0; verse < Cell::VerseCount; ++verse) {
        // The JPEG is written under the card's scaled file name, and kelvarin-cardpictures decodes
        // it from there.
        for (int scale : PictureScales) {
            const QByteArray jpeg = encodeJpeg(drawCard(verse, fonts, scale),
                                               {.quality = 80, .progressive = true, .optimized = true});
            writeFile(out, Pictures::scaledFileName(Pictures::cardFileName(verse), scale), jpeg);
        }
    }
}

} // namespace Generator
