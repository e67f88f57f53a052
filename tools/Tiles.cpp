#include "Drawing.h"

#include "oracle/Cell.h"
#include "oracle/Verses.h"
#include "pictures/Pictures.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Drawing;

namespace {

constexpr int Size = Pictures::TileSide; // 35

// Frame from the outside in: two pixels of gold, one of dark olive, then the gradient.
const QColor RimOuter(0xB0, 0x84, 0x18);
const QColor RimInner(0xEC, 0xC8, 0x4A);
const QColor OliveLine(0x4A, 0x52, 0x1A);
constexpr int FrameWidth = 3;
const QColor GradientCentre(0xFE, 0xFE, 0xFA);
const QColor GradientMiddle(0xEE, 0xEE, 0xEA);
const QColor GradientEdge(0x96, 0x96, 0x96);

const QColor Letter(0xFF, 0x86, 0x00);
const QColor LetterOutline(0xB8, 0x2C, 0x00);
constexpr qreal OutlineWidth = 2.0; // half of it shows outside the letters

constexpr int LetterPixels = 21;
// The ink of the text, outline included, stays inside this box (centred on the tile);
// two-syllable tiles may use a little more width than height.
constexpr qreal InkWidth = 28.0;
constexpr qreal InkHeight = 27.0;

bool startsWithVowelSign(const QString& text)
{
    return !text.isEmpty() && text.front().category() == QChar::Mark_SpacingCombining;
}

// The lettering of one tile, centred on its ink and shrunk where it would not fit.
QPainterPath tileLettering(const QString& text, const Fonts& fonts)
{
    // A vowel sign alone has no consonant to sit on: the shaper gives it a dotted-circle
    // base, which is left out so the sign stands by itself.
    QPainterPath path =
        textPath(text, sized(fonts.devanagariBold, LetterPixels),
                 startsWithVowelSign(text) ? DottedCircles::Dropped : DottedCircles::Forbidden);
    const QRectF ink = path.boundingRect().adjusted(-OutlineWidth / 2, -OutlineWidth / 2, OutlineWidth / 2,
                                                    OutlineWidth / 2);
    const qreal scale = std::min({1.0, InkWidth / ink.width(), InkHeight / ink.height()});
    QTransform transform;
    transform.translate(Size / 2.0, Size / 2.0);
    transform.scale(scale, scale);
    transform.translate(-ink.center().x(), -ink.center().y());
    return transform.map(path);
}

// The one mark of the grid: a small six-armed asterisk at the upper right.
void drawMark(QPainter& painter)
{
    const QPointF centre(Size - FrameWidth - 4.5, FrameWidth + 4.5);
    QPainterPath star;
    for (int arm = 0; arm < 3; ++arm) {
        const qreal angle = std::numbers::pi / 2 + arm * std::numbers::pi / 3;
        const QPointF d(3.2 * std::cos(angle), -3.2 * std::sin(angle));
        star.moveTo(centre - d);
        star.lineTo(centre + d);
    }
    painter.strokePath(star, QPen(LetterOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
}

// The tile is designed on the 35-pixel grid; at scale 2 the same drawing fills 70
// pixels, so both pictures have the same geometry and only the sharpness differs.
QImage drawTile(int cell, const Fonts& fonts, int scale)
{
    QImage image = blankPicture(Size * scale, Size * scale, RimOuter, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (scale != 1)
        painter.scale(scale, scale);

    painter.fillRect(QRect(1, 1, Size - 2, Size - 2), RimInner);
    painter.fillRect(QRect(2, 2, Size - 4, Size - 4), OliveLine);
    const QRect field(FrameWidth, FrameWidth, Size - 2 * FrameWidth, Size - 2 * FrameWidth);
    QRadialGradient gradient(QPointF(Size / 2.0, Size / 2.0), field.width() / 2.0 * std::numbers::sqrt2);
    gradient.setColorAt(0.0, GradientCentre);
    gradient.setColorAt(0.45, GradientMiddle);
    gradient.setColorAt(1.0, GradientEdge);
    painter.fillRect(field, gradient);

    painter.setClipRect(field);
    QPainterPath lettering = tileLettering(Verses::tileText(cell), fonts);
    if (Verses::tileHasMark(cell))
        lettering.translate(-2, 1); // leave the corner to the mark
    painter.strokePath(lettering,
                       QPen(LetterOutline, OutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(lettering, Letter);
    if (Verses::tileHasMark(cell))
        drawMark(painter);
    painter.end();
    return image;
}

} // namespace

namespace Generator {

void writeTiles(const Fonts& fonts, const QDir& out)
{
    for (int cell = 0; cell < Cell::Count; ++cell) {
        for (int scale : PictureScales) {
            const QByteArray jpeg = encodeJpeg(drawTile(cell, fonts, scale), {.quality = 88});
            writeFile(out, Pictures::scaledFileName(Pictures::tileFileName(cell), scale), jpeg);
        }
    }
}

} // namespace Generator
