#pragma once

#include <QString>

// Trims only the space character (code 32) from both ends; tabs, carriage returns and
// line feeds are part of the text. Questions and referral fields are trimmed this way.
inline QString trimmedOfSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}
