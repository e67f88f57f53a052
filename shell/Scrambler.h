#pragma once

#include <QString>

// The character-shift scrambler of the settings store. Characters are taken as 8-bit
// codes (Latin-1); a character whose shifted code leaves 0..255 is dropped, and a text
// longer than 32,767 characters gives the empty text.
namespace Scrambler {

constexpr int Offset = 17;
constexpr qsizetype MaxLength = 32767;

QString scrambleText(const QString& text);
QString unscrambleText(const QString& text);

} // namespace Scrambler
