#include "ui/PushButton.h"

#include "ui/Accessibility.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {

constexpr int TextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

PushButton::PushButton(const QString& text, QWidget* parent) : PushButton(parent)
{
    setText(text);
}

void PushButton::setText(const QString& text)
{
    QPushButton::setText(text);
    // The access key is a key, not a word of the name.
    setAccessibleName(Accessibility::withoutAccessKey(text));
}

bool PushButton::isEnterKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // A button that is neither default nor auto-default ignores Enter; this one is pressed
    // by it. It goes down now and acts when the key is released: a screen reader reads the
    // key press while this window is still the active one, and a window this button opens
    // comes up after it, so the reader presents that window and then its focused control.
    // (Orca 48, reading a press after the program had already opened a dialog, names the
    // dialog and moves to its focused box without saying it.)
    if (isEnterKey(event) && isEnabled()) {
        event->accept();
        if (!event->isAutoRepeat())
            setDown(true);
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnterKey(event)) {
        event->accept();
        // Only a press that went down here: Enter that opened this page elsewhere and is
        // released over this button presses nothing.
        if (!event->isAutoRepeat() && isDown()) {
            setDown(false);
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void PushButton::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    // Wrapping, it may be narrower than its one line (down to its longest word) and as high as
    // its lines need.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(wrap ? QSizePolicy::Preferred : QSizePolicy::Minimum);
    policy.setVerticalPolicy(wrap ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    policy.setHeightForWidth(wrap);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

QSize PushButton::textMargins() const
{
    // The style's button around an empty text: what a text adds to it is the text itself.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), this);
}

QSize PushButton::sizeHint() const
{
    if (!m_wordWrap)
        return QPushButton::sizeHint();
    const QSize margins = textMargins();
    const QSize oneLine = fontMetrics().size(Qt::TextShowMnemonic, text());
    return QSize(oneLine.width() + margins.width(), oneLine.height() + margins.height());
}

QSize PushButton::minimumSizeHint() const
{
    if (!m_wordWrap)
        return QPushButton::minimumSizeHint();
    // As narrow as its longest word.
    const QSize margins = textMargins();
    int widest = 0;
    for (const QString& word : text().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    return QSize(widest + margins.width(), fontMetrics().height() + margins.height());
}

bool PushButton::hasHeightForWidth() const
{
    return m_wordWrap || QPushButton::hasHeightForWidth();
}

int PushButton::heightForWidth(int width) const
{
    if (!m_wordWrap)
        return QPushButton::heightForWidth(width);
    const QSize margins = textMargins();
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - margins.width()), 1 << 20),
                                                  TextFlags, QPushButton::text());
    return std::max(minimumHeight(), text.height() + margins.height());
}

void PushButton::paintEvent(QPaintEvent* event)
{
    if (!m_wordWrap) {
        QPushButton::paintEvent(event);
        return;
    }
    // The style's button without its text, then the text wrapped inside it.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(contents, TextFlags, text());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
