#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringView>

#include "pictures/TileSheet.h"

#include <functional>

// The built-in pictures, and how one travels from its committed file to the screen:
//
//   assets/*.jpg, *.ico, *.png    drawn by tools/kelvarin-pictures and committed, every
//        |                        tile, card and hand pointer also at 2x ("@2x" names)
//        |  the build (assets/CMakeLists.txt)
//        +-> the 1x tiles: decoded by kelvarin-decode with Qt's JPEG reader, each different
//        |   tile once, compiled in as constant data -> tileSheet(1): read in place
//        +-> the 2x tiles (each different one once), the cards, icons and pointers: the
//            files themselves among the resources, under ":/assets/"
//                 |  the first time they are asked for, Qt's image reader (the JPEG and ICO
//                 |  plugins; linked into the static builds with kelvarin_import_picture_plugins())
//                 v
//            tileSheet(2): decoded after the first frame, on a worker thread (tileSheetNow)
//            card(): decoded (and stretched to its shown size) on a worker thread from the
//            press on its tile (decodeCardAhead), kept in a PictureCache
//        |
//        v
//   ui/: SymbolGrid paints a TileSheet, VerseCard shows a card, windows take the icon and
//   the hand cursors.
namespace Pictures {

// Every tile is a square of this many pixels at 1x; the grid shows them touching.
constexpr int TileSide = 35;

// The scale of the pictures for a device pixel ratio: the 2x set above 1 (1.25, 1.5
// and 2 all look sharper drawn down from 2x than blown up from 1x), the 1x set otherwise.
constexpr int scaleFor(qreal devicePixelRatio)
{
    return devicePixelRatio > 1.0 ? 2 : 1;
}

inline QString tileFileName(int cell) // "tiles/tile-000.jpg"
{
    return QStringLiteral("tiles/tile-%1.jpg").arg(cell, 3, 10, QLatin1Char('0'));
}
inline QString cardFileName(int verse) // "cards/verse-0.jpg"
{
    return QStringLiteral("cards/verse-%1.jpg").arg(verse);
}
// The file of a picture drawn at `scale` (1 or 2) beside its 1x file:
// "tiles/tile-000.jpg" at 2 is "tiles/tile-000@2x.jpg".
inline QString scaledFileName(const QString& fileName, int scale)
{
    if (scale == 1)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return fileName.left(dot) + QStringLiteral("@%1x").arg(scale) + fileName.mid(dot);
}

inline const QString HandPointerFileName = QStringLiteral("hand.ico");
inline const QString HandPointerMonoFileName = QStringLiteral("hand-mono.ico");

// The program icon: one transparent PNG per size, "icons/32.png". Desktop packaging
// installs the same files.
inline constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
inline QString programIconFileName(int size)
{
    return QStringLiteral("icons/%1.png").arg(size);
}

// Resource path of a file above, e.g. ":/assets/hand.ico".
QString resourcePath(const QString& fileName);

// The tiles and cards below give the committed JPEG files' pixels, as Qt's JPEG reader
// decodes them, in RGB32.
//
// Every tile of the grid: at a device pixel ratio up to 1 the 35-pixel tiles, read in
// place; above it the 70-pixel tiles with a device pixel ratio of 2, decoded the first
// time (a use on another thread meanwhile waits for that decoding). Read-only, shared.
TileSheet tileSheet(qreal devicePixelRatio = 1.0);
// The verse card of a verse (0..8), 1x or 2x, decoded the first time it is asked for at
// that scale and shared after; a null image for any other verse. If decodeCardAhead() is
// decoding it, this waits for that decoding.
//
// With a `shownSize` (device-independent pixels), the card as a QLabel with scaled
// contents of that size paints it: stretched with Qt's smooth scaling to shownSize times
// the ratio, so that the label paints it as it is. Decoded and stretched in one go, a card
// made ahead on a worker thread leaves the painting nothing to do. Only at a device pixel
// ratio of 1 or 2 (the scales of the card files), and for the first shown size asked
// for (the program shows its cards at one size); otherwise the card as its file has it,
// for the label to stretch when it paints.
QImage card(int verse, qreal devicePixelRatio = 1.0, QSize shownSize = {});
// Starts decoding the card of a verse at this device pixel ratio (and shown size) on a
// worker thread, so that it overlaps with the rest of a consultation; card() then gets the
// same image. False if it did not start: the card is decoded or being decoded, the verse is
// not 0..8, or no worker thread is free (card() then decodes it itself). Any thread may
// call these two.
bool decodeCardAhead(int verse, qreal devicePixelRatio = 1.0, QSize shownSize = {});
// The tile sheet to paint a frame with at once, for the GUI thread: tileSheet() when it
// is ready (at 1x always, as it is read in place), otherwise the 1x sheet, for the
// painter to draw up. In that case the 2x sheet starts decoding away from the frame (on a
// worker thread), and `whenDecoded` is called on the GUI thread once it is done, unless
// `context` is gone by then. So a start on a high-density screen shows its first frame
// as soon as a 1x start does, and sharp a moment later; tileSheet() waits for
// a decoding under way.
TileSheet tileSheetNow(qreal devicePixelRatio, QObject* context, std::function<void()> whenDecoded);

// The program icon in all its sizes; a size is read only when something asks for it.
QIcon programIcon();
// The program icon that windows carry. The X11 window system is handed every size an
// icon offers, each decoded, so this one offers only the sizes a title bar or task
// switcher shows: up to 48 pixels, times the device pixel ratio.
inline constexpr int WindowIconSize = 48;
QIcon windowIcon(qreal devicePixelRatio = 1.0);
// The 32 x 32 program icon.
QPixmap programIconPixmap();

// The pointing hand, hot spot at the fingertip, 32 x 32 or, above a device pixel ratio
// of 1, 64 x 64 with a device pixel ratio of 2. The two-colour one serves one label only.
QCursor handCursor(qreal devicePixelRatio = 1.0);
QCursor handCursorMono(qreal devicePixelRatio = 1.0);
// Where the fingertip of the 1x hand picture is; the 2x picture has it at twice that.
constexpr int HandHotSpotX = 10;
constexpr int HandHotSpotY = 1;
// The hot spot to give QCursor for a hand picture drawn at `scale` on a platform. Qt
// counts a cursor's hot spot in device-independent pixels, but Qt 6.4's X11 platform
// ("xcb") hands it to the X server unchanged, where it counts picture pixels.
QPoint handHotSpot(int scale, QStringView platformName);

} // namespace Pictures
