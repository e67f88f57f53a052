/*
 * Shows a verse card either as the inherited QLabel picture or, when drawn as text, as lines it
 * lays out and paints itself. lines() is the single source: it feeds the accessible description,
 * the text layout and the accessible children. textLines is recomputed on every call to
 * heightForWidth, sizeHint, paintEvent and lineRect, so no layout is cached, and changing the
 * verse or mode only asks for new geometry and a repaint. For screen readers, VerseCardAccessible
 * exposes one CardLineAccessible per line, each placed by lineRect in either mode.
 */
#include "ui/VerseCard.h"

#include "oracle/Verses.h"
#include "pictures/VerseCards.h"
#include "ui/Accessibility.h"
#include "ui/Look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {

// The three bands of the card share its height: the verse, the transliteration, the English.
constexpr int BandCount = 3;

class VerseCardAccessible;

// One line of the card for a screen reader: static text where the line stands.
class CardLineAccessible : public Accessibility::PartAccessible
{
public:
    // m_line indexes card()->lines(); text and rect are looked up on each call, so they follow the
    // card when its verse changes.
    CardLineAccessible(VerseCard* card, int line) : PartAccessible(card), m_line(line) {}

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override
    {
        // Only the name carries the line; other text kinds, a null card or an index past the end
        // give an empty string.
        if (t != QAccessible::Name || !card())
            return QString();
        return card()->lines().value(m_line);
    }

    QRect rect() const override { return card() ? onScreen(card()->lineRect(m_line)) : QRect(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        // Visibility follows the card itself, so a hidden card's lines are marked invisible.
        state.invisible = !card() || !card()->isVisible();
        return state;
    }

private:
    VerseCard* card() const { return static_cast<VerseCard*>(m_owner.data()); }

    int m_line;
};

class VerseCardAccessible : public QAccessibleWidget
{
public:
    explicit VerseCardAccessible(VerseCard* card) : QAccessibleWidget(card, QAccessible::Graphic) {}

    // child() registers each line interface with Qt's registry; the ids are deleted here, together
    // with the card's own interface.
    ~VerseCardAccessible() override
    {
        for (QAccessible::Id id : m_lineIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    VerseCard* card() const { return static_cast<VerseCard*>(widget()); }

    // One child per line, so zero when no verse is set.
    int childCount() const override { return static_cast<int>(card()->lines().size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (m_lineIds.size() <= static_cast<std::size_t>(index))
            m_lineIds.push_back(QAccessible::registerAccessibleInterface(
                new CardLineAccessible(card(), static_cast<int>(m_lineIds.size()))));
        return QAccessible::accessibleInterface(m_lineIds[static_cast<std::size_t>(index)]);
    }

    // Only interfaces already made by child() are searched; any other gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_lineIds.size(); ++i)
            if (QAccessible::accessibleInterface(m_lineIds[i]) == child)
                return static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Calling child() here makes every line's interface, then returns the first whose rect()
        // holds the point.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* line = child(i); line && line->rect().contains(x, y))
                return line;
        return nullptr;
    }

private:
    // Mutable because the const child() fills it.
    mutable std::vector<QAccessible::Id> m_lineIds;
};

} // namespace

VerseCard::VerseCard(QWidget* parent) : QLabel(parent)
{
    // In picture mode the content is stretched to the whole widget, which lineRect's band
    // arithmetic relies on.
    setScaledContents(true);
    setAccessibleName(tr("Verse card"));
}

void VerseCard::setVerse(int verse)
{
    m_verse = verse;
    setAccessibleDescription(lines().join(u'\n'));
    // Only in text mode does the height depend on the text.
    if (m_drawnAsText) {
        updateGeometry();
        update();
    }
}

void VerseCard::setDrawnAsText(bool text)
{
    m_drawnAsText = text;
    QSizePolicy policy = sizePolicy();
    // Height-for-width is on only in text mode, so layouts then ask heightForWidth.
    policy.setHeightForWidth(text);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

QList<VerseCard::TextLine> VerseCard::textLines(int width) const
{
    // The card's bands, each in its own font and colour, a blank half line between them.
    const QStringList all = lines();
    QList<TextLine> laidOut;
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    int top = 0;
    for (int line = 0; line < all.size(); ++line) {
        const bool verseLine = line == 0;
        // Odd lines open a band (1 the transliteration, 3 the English) and get half their own
        // font's height as a gap above.
        const bool firstOfBand = line % 2 == 1;
        QFont font = verseLine ? Look::verdana(12, true) : Look::verdana(8.25, line >= 3);
        const QColor colour = QColor::fromRgb(verseLine  ? CardColours::Verse
                                              : line < 3 ? CardColours::Transliteration
                                                         : CardColours::Rendering);
        const QFontMetrics metrics(font);
        if (firstOfBand)
            top += metrics.height() / 2;
        // The box is 1<<20 high, so text wraps only on the width and the height covers every
        // wrapped line.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags, all[line]);
        laidOut.append({all[line], font, colour, QRect(0, top, width, bounds.height())});
        top += bounds.height();
    }
    return laidOut;
}

bool VerseCard::hasHeightForWidth() const
{
    return m_drawnAsText || QLabel::hasHeightForWidth();
}

int VerseCard::heightForWidth(int width) const
{
    if (!m_drawnAsText)
        return QLabel::heightForWidth(width);
    const QList<TextLine> laidOut = textLines(width);
    // bottom() is top plus height minus 1: a last line at y 40, 15 high, gives 55.
    return laidOut.isEmpty() ? 0 : laidOut.last().rect.bottom() + 1;
}

QSize VerseCard::sizeHint() const
{
    if (!m_drawnAsText)
        return QLabel::sizeHint();
    // As wide as its longest line wants; a layout gives it the width it has.
    int widest = 0;
    // At 1<<20 wide no line wraps, so each advance is the line's one-line width.
    for (const TextLine& line : textLines(1 << 20))
        widest = std::max(widest, QFontMetrics(line.font).horizontalAdvance(line.text));
    return QSize(widest, heightForWidth(widest));
}

QSize VerseCard::minimumSizeHint() const
{
    // A zero minimum lets the layout narrow the card; wrapping then makes it taller through
    // heightForWidth.
    return m_drawnAsText ? QSize(0, 0) : QLabel::minimumSizeHint();
}

void VerseCard::paintEvent(QPaintEvent* event)
{
    if (!m_drawnAsText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (const TextLine& line : textLines(width())) {
        painter.setFont(line.font);
        painter.setPen(line.colour);
        // The same flags as in textLines, so the text wraps just as it was measured.
        painter.drawText(line.rect, Qt::AlignHCenter | Qt::TextWordWrap, line.text);
    }
}

QStringList VerseCard::lines() const
{
    // Any verse outside the range, -1 included, gives no lines: no accessible children and a text
    // height of 0.
    if (m_verse < 0 || m_verse >= Cell::VerseCount)
        return {};
    QStringList lines{Verses::text(m_verse)};
    lines += Verses::transliteration(m_verse);
    lines += Verses::rendering(m_verse);
    return lines;
}

QRect VerseCard::lineRect(int line) const
{
    if (m_drawnAsText)
        return textLines(width()).value(line).rect;
    // The verse fills the top band alone; the two lines of each other band share it.
    const int band = line == 0 ? 0 : (line + 1) / 2;
    const int linesInBand = band == 0 ? 1 : 2;
    const int lineInBand = band == 0 ? 0 : (line + 1) % 2;
    // Each band's height is the next band's top minus its own, so the bands tile the height: 100
    // pixels gives tops 0, 33, 66 and heights 33, 33, 34.
    const int bandTop = height() * band / BandCount;
    const int bandHeight = height() * (band + 1) / BandCount - bandTop;
    const int top = bandTop + bandHeight * lineInBand / linesInBand;
    const int bottom = bandTop + bandHeight * (lineInBand + 1) / linesInBand;
    return QRect(0, top, width(), bottom - top);
}

QAccessibleInterface* VerseCard::accessibleInterface(const QString& className, QObject* object)
{
    // QAccessibleWidget needs a widget; for any other object nullptr is returned.
    if (className == QLatin1String("VerseCard") && object && object->isWidgetType())
        return new VerseCardAccessible(static_cast<VerseCard*>(object));
    return nullptr;
}
