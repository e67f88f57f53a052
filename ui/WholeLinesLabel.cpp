/*
 * Draws a word-wrapped plain-text label cut below its last whole line, with the text itself
 * unchanged.
 */
#include "ui/WholeLinesLabel.h"

#include <QPainter>
#include <QStyle>

WholeLinesLabel::WholeLinesLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void WholeLinesLabel::paintEvent(QPaintEvent*)
{
    // Drawn as QLabel draws plain text, clipped below the last line that fits whole.
    QPainter painter(this);
    const QRect box = contentsRect();
    const int lineHeight = fontMetrics().lineSpacing();
    // Clip to whole lines: a 50-pixel box with 16-pixel spacing keeps 3 lines, clipped at 48. A
    // spacing of 0 gives no lines and avoids division by zero.
    const int wholeLines = lineHeight > 0 ? box.height() / lineHeight : 0;
    painter.setClipRect(box.left(), box.top(), box.width(), wholeLines * lineHeight);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextWordWrap;
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(), text(), foregroundRole());
}
