#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

// Where the built-in pictures live in the resource system. The picture generator
// writes the same names under assets/, and the build embeds that folder.
namespace Pictures {

QString tileFileName(int cell);  // "tiles/tile-000.jpg"
QString cardFileName(int verse); // "cards/verse-0.jpg"
inline const QString HandPointerFileName = QStringLiteral("hand.ico");
inline const QString HandPointerMonoFileName = QStringLiteral("hand-mono.ico");
inline const QString ProgramIconFileName = QStringLiteral("kelvarin.ico");
inline const QString ProgramIconPngFileName = QStringLiteral("kelvarin.png");

// Resource path of a file above, e.g. ":/assets/hand.ico".
QString resourcePath(const QString& fileName);

QImage tile(int cell);
QImage card(int verse);
QIcon programIcon();
QPixmap programIconPixmap();
// The pointing hand, hot spot at the fingertip; the two-colour one serves one label only.
QCursor handCursor();
QCursor handCursorMono();
// Where the fingertip of the hand picture is.
constexpr int HandHotSpotX = 10;
constexpr int HandHotSpotY = 1;

} // namespace Pictures
