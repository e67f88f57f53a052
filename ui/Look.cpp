#include "ui/Look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <cmath>

namespace Look {

namespace {
QFont sized(QFont font, qreal points, bool bold, bool underline)
{
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
} // namespace

QFont verdana(qreal points, bool bold, bool underline)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    return sized(font, points, bold, underline);
}

QFont sansSerif(qreal points, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    return sized(font, points, bold, false);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  const QColor& color)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void sizeToText(QLabel* label)
{
    label->setWordWrap(false);
    label->resize(label->sizeHint());
}

void sizeToTextCentred(QLabel* label)
{
    const int centre = label->geometry().center().x();
    label->setWordWrap(false);
    const QSize size = label->sizeHint();
    label->setGeometry(centre - size.width() / 2, label->y(), size.width(), size.height());
}

void wrapInBox(QLabel* label, Qt::Alignment alignment)
{
    label->setWordWrap(true);
    label->setAlignment(alignment);
}

void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Under a bare X server nothing places the window, so it moves there itself.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace Look
