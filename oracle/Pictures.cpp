#include "oracle/Pictures.h"

#include <QPixmap>

namespace Pictures {

QString tileFileName(int cell)
{
    return QStringLiteral("tiles/tile-%1.jpg").arg(cell, 3, 10, QLatin1Char('0'));
}

QString cardFileName(int verse)
{
    return QStringLiteral("cards/verse-%1.jpg").arg(verse);
}

QString resourcePath(const QString& fileName)
{
    return QStringLiteral(":/assets/") + fileName;
}

QImage tile(int cell)
{
    return QImage(resourcePath(tileFileName(cell)));
}

QImage card(int verse)
{
    return QImage(resourcePath(cardFileName(verse)));
}

QIcon programIcon()
{
    QIcon icon(resourcePath(ProgramIconFileName));
    icon.addFile(resourcePath(ProgramIconPngFileName));
    return icon;
}

QPixmap programIconPixmap()
{
    return QPixmap(resourcePath(ProgramIconPngFileName));
}

QCursor handCursor()
{
    return QCursor(QPixmap(resourcePath(HandPointerFileName)), HandHotSpotX, HandHotSpotY);
}

QCursor handCursorMono()
{
    return QCursor(QPixmap(resourcePath(HandPointerMonoFileName)), HandHotSpotX, HandHotSpotY);
}

} // namespace Pictures
