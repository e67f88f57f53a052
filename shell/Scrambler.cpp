#include "shell/Scrambler.h"

namespace {

QString shift(const QString& text, int delta)
{
    if (text.size() > Scrambler::MaxLength)
        return {};
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const int code = ch.unicode();
        const int shifted = code + delta;
        // Only 8-bit codes take part; anything outside 0..255 before or after the shift is dropped.
        if (code <= 255 && shifted >= 0 && shifted <= 255)
            result.append(QChar(shifted));
    }
    return result;
}

} // namespace

namespace Scrambler {

QString scrambleText(const QString& text)
{
    return shift(text, Offset);
}
QString unscrambleText(const QString& text)
{
    return shift(text, -Offset);
}

} // namespace Scrambler
