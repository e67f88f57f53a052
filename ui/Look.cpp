#include "ui/Look.h"

#include "shell/ProgramInfo.h"
#include "ui/FormFactor.h"
#include "ui/LinkLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>

namespace Look {

namespace {
QFont sized(QFont font, qreal points, bool bold, bool underline)
{
    font.setPixelSize(FormFactor::textPixels(static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

bool hasDevanagari(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() <= 0x097F; });
}

// How many rows of the text's ink, drawn on one line as a label draws it, fall above the
// top and below the bottom of the box that line asks for. A row counts once it is half
// covered: a fainter sliver is not missed, and a row of room for it could push a line out
// of a box that holds it exactly.
QMargins inkOverhang(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect line = metrics.boundingRect(QRect(), Qt::TextSingleLine, text);
    const int pad = metrics.height();
    QImage image(line.width() + 2, line.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(1, pad, line.width(), line.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    auto inked = [&image](int y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        return std::any_of(pixel, pixel + image.width(), [](QRgb p) { return qAlpha(p) >= 128; });
    };
    int top = 0;
    while (top < pad && !inked(top))
        ++top;
    int bottom = image.height() - 1;
    while (bottom >= pad + line.height() && !inked(bottom))
        --bottom;
    return QMargins(0, pad - top, 0, bottom + 1 - (pad + line.height()));
}

// The family itself where it is installed, otherwise DejaVu Sans, its usual substitute.
// One family that exists: a missing one first in a list costs every font made from it a
// fallback search through fontconfig at start-up.
QString installedOr(const QString& family)
{
    return QFontDatabase::hasFamily(family) ? family : QStringLiteral("DejaVu Sans");
}

std::optional<QFont>& savedDesktopFont()
{
    static std::optional<QFont> font;
    return font;
}

void fitText(QLabel* label, Fit fit)
{
    if (placedByLayout(label))
        return;
    switch (fit) {
    case Fit::Box:
        break;
    case Fit::SizeToText:
        sizeToText(label);
        break;
    case Fit::SizeToTextCentred:
        sizeToTextCentred(label);
        break;
    }
}
} // namespace

bool placedByLayout(const QWidget* widget)
{
    return widget->parentWidget() && widget->parentWidget()->layout();
}

QFont verdana(qreal points, bool bold, bool underline)
{
    static const QString family = installedOr(QStringLiteral("Verdana"));
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    return sized(font, points, bold, underline);
}

QFont sansSerif(qreal points, bool bold)
{
    static const QString family = installedOr(QStringLiteral("MS Sans Serif"));
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    return sized(font, points, bold, false);
}

void useWindowFontForApplication()
{
    if (!savedDesktopFont()) {
        // Every property counts as set, so that a widget given this font takes none of the
        // windows' font (its style hint, for one) from the application.
        QFont desktop = QGuiApplication::font();
        desktop.setResolveMask(QFont::AllPropertiesResolved);
        savedDesktopFont() = desktop;
    }
    QGuiApplication::setFont(verdana(8.25));
}

QFont desktopFont()
{
    QFont font = savedDesktopFont().value_or(QGuiApplication::font());
    // The compact forms' menus and message boxes are read at the size of their other texts.
    if (FormFactor::compact())
        font.setPixelSize(verdana(8.25).pixelSize());
    return font;
}

void addBundledFonts()
{
    // The fonts lie in folders of their own (dejavu/, noto/), as in Debian's fonts folder.
    QDirIterator bundled(QStringLiteral(":/fonts"), QDir::Files, QDirIterator::Subdirectories);
    QStringList families;
    while (bundled.hasNext()) {
        const int id = QFontDatabase::addApplicationFont(bundled.next());
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families.append(family);
    }
    // A desktop build brings none: asking which families are installed would read the
    // desktop's whole font list here, before the windows need it.
    if (families.isEmpty())
        return;
    // The windows' family draws what it has; the bundled families of other names, what it lacks.
    const QString windowFamily = installedOr(QStringLiteral("Verdana"));
    families.removeAll(windowFamily);
    QFont::insertSubstitutions(windowFamily, families);
}

void keepDevanagariInBox(QLabel* label)
{
    const QString text = label->text();
    const QMargins room = hasDevanagari(text) ? inkOverhang(text, label->font()) : QMargins();
    QMargins margins = label->contentsMargins();
    if (margins.top() != room.top() || margins.bottom() != room.bottom()) {
        margins.setTop(room.top());
        margins.setBottom(room.bottom());
        label->setContentsMargins(margins);
    }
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
    if (placedByLayout(label)) {
        keepDevanagariInBox(label);
        return;
    }
    label->setWordWrap(false);
    keepDevanagariInBox(label);
    label->resize(label->sizeHint());
}

void sizeToTextCentred(QLabel* label)
{
    if (placedByLayout(label)) {
        keepDevanagariInBox(label);
        return;
    }
    const int centre = label->geometry().center().x();
    label->setWordWrap(false);
    keepDevanagariInBox(label);
    const QSize size = label->sizeHint();
    label->setGeometry(centre - size.width() / 2, label->y(), size.width(), size.height());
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

QString programTitle()
{
    return ProgramInfo::name() + QStringLiteral(" v") + ProgramInfo::version();
}

QString translatedProgramTitle()
{
    //: The program's title: %1 is its name, %2 its version.
    return QCoreApplication::translate("Look", "%1 v%2").arg(ProgramInfo::name(), ProgramInfo::version());
}

void styleLabel(QLabel* label, const QFont& font, const QColor& color, Fit fit)
{
    label->setFont(font);
    setTextColor(label, color);
    // A link that wraps keeps no room of its own; one that takes its line's size does.
    if (!qobject_cast<LinkLabel*>(label))
        keepDevanagariInBox(label);
    fitText(label, fit);
}

} // namespace Look
