#include "pictures/VerseCards.h"

#include "pictures/Pictures.h"

#include <QGuiApplication>

namespace {

// The device pixel ratio the cards are drawn for: the sharpest screen's. Without a
// QGuiApplication (a QtCore-only program), the 1x card.
qreal cardPixelRatio()
{
    const auto* gui = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
    return gui ? gui->devicePixelRatio() : 1.0;
}

} // namespace

QImage VerseCards::card(int verse) const
{
    return Pictures::card(verse, cardPixelRatio(), m_shownSize);
}

void VerseCards::prepare(int verse) const
{
    if (!m_shownAsPictures)
        return;
    Pictures::decodeCardAhead(verse, cardPixelRatio(), m_shownSize);
}
