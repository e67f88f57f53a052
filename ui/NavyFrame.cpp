/*
 * Paints the navy group box by hand: the fill, a two-line etched border, then the title in white
 * over a navy patch that cuts the border beneath it.
 */
#include "ui/NavyFrame.h"

#include "ui/Look.h"

#include <QPainter>

namespace {

const QColor Navy(0x00, 0x00, 0x80);
const QColor EtchedShadow(0x80, 0x80, 0x80);

} // namespace

NavyFrame::NavyFrame(QWidget* parent) : QGroupBox(parent) {}

void NavyFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Navy);
    const QFont font = Look::verdana(9.75, true);
    const QFontMetrics metrics(font);
    // Half the caption's height, so the border's top edge runs through the caption's middle.
    const int lineTop = metrics.height() / 2;
    painter.setPen(EtchedShadow);
    painter.drawRect(0, lineTop, width() - 2, height() - lineTop - 2);
    painter.setPen(Qt::white);
    painter.drawRect(1, lineTop + 1, width() - 2, height() - lineTop - 2);

    const QRect captionBox(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(captionBox, Navy);
    painter.setFont(font);
    painter.drawText(captionBox, Qt::AlignCenter, title());
}
