#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QWidget>

class LinkLabel;

// Shared helpers for windows laid out in twips with fixed fonts and colours.
namespace Look {

// Window geometry is designed in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;
constexpr int twipsToPixels(int twips)
{
    // Round half away from zero so that -100 twips lands on -7 pixels like +100 on +7.
    return twips >= 0 ? (twips * 2 + TwipsPerPixel) / (2 * TwipsPerPixel)
                      : -((-twips * 2 + TwipsPerPixel) / (2 * TwipsPerPixel));
}

// Verdana (or MS Sans Serif) where installed, otherwise DejaVu Sans, then the system's
// sans-serif. Sizes are given in points at 96 dots per inch and set in pixels, so text
// keeps to its fixed boxes.
QFont verdana(qreal points, bool bold = false, bool underline = false);
QFont sansSerif(qreal points, bool bold = false);

// Makes the windows' own font the application's. A text box lays out an empty line in
// the application's font as it is made, before it takes its window's: with the desktop's
// font there, start-up would load a font that no window shows. Call it once, before the
// first widget. Menus and message boxes, windows of their own that take the application's
// font, keep the desktop's by setting desktopFont().
void useWindowFontForApplication();
// The application's font as the desktop gave it, before useWindowFontForApplication().
QFont desktopFont();
// Registers the fonts the program brings among its resources, under ":/fonts" (the browser
// build brings Noto Sans Devanagari: a browser lends a page none of the desktop's fonts), and
// has the windows' font fall back on them for the scripts it lacks. Nothing on the desktop.
void addBundledFonts();

inline void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}
// The same with left, top, width and height given as a rectangle in twips.
inline void placeTwips(QWidget* widget, const QRect& twips)
{
    placeTwips(widget, twips.x(), twips.y(), twips.width(), twips.height());
}

// A plain-text label with its object name, font and text colour.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  const QColor& color);
// Gives a label with Devanagari text room for what its font draws outside the line it
// declares: the signs above the headline (the i and e signs, anusvara, the repha) and, in
// some fonts, an underline below the descent. Without that room the box cuts them off.
// A label without Devanagari gets no room, so English is drawn as ever. Called by
// makeLabel and the sizeToText helpers, and again by whoever changes a label's text.
void keepDevanagariInBox(QLabel* label);
void setTextColor(QWidget* widget, const QColor& color);
void setBackground(QWidget* widget, const QColor& color);
// A label that keeps its left and top but takes the width and height of its text on one line.
void sizeToText(QLabel* label);
// A centred one-line label that takes the size of its text around the centre of its box,
// so a substitute font of another width keeps the line centred where it was designed.
void sizeToTextCentred(QLabel* label);
// A label that keeps its box and breaks its text into lines inside it.
void wrapInBox(QLabel* label, Qt::Alignment alignment);
// Centres a top-level window on the screen it is on (or the primary one).
void centreOnScreen(QWidget* window);

// The program's title, "QZ Kelvarin v1.0": the main window's title in every language.
QString programTitle();
// The same title in the language shown, for the other windows and their headings.
QString translatedProgramTitle();

// How a label built from a table fits its text to the box it is placed in.
enum class Fit
{
    Box,               // one line in the box, at the label's own alignment
    Centred,           // one line in the box, centred at the top
    Wrap,              // broken into lines inside the box, from the top left
    WrapCentred,       // broken into lines inside the box, each one centred
    SizeToText,        // keeps its left and top, takes the size of its one line (sizeToText)
    SizeToTextCentred, // takes the size of its one line around its box's centre
};

// A fixed label of a window, as a row of the window's table of labels.
struct LabelRow
{
    const char* name;
    QString text;
    QRect twips; // left, top, width and height in twips, within the parent
    QFont font;
    QColor color;
    Fit fit;
};

// Gives a label of a form what the form cannot say: its font (of the family this machine has,
// see verdana()), its text colour, its fit and, for a label that is not a link, room for the
// Devanagari signs its font draws outside its line (keepDevanagariInBox).
void styleLabel(QLabel* label, const QFont& font, const QColor& color, Fit fit = Fit::Box);

// A label made by makeLabel (so with room for Devanagari signs), placed and fitted.
QLabel* addLabel(QWidget* parent, const LabelRow& row);
// The same as a link; the caller gives it its pointer and what it opens. A link that wraps
// gets no room for Devanagari signs of its own.
LinkLabel* addLink(QWidget* parent, const LabelRow& row);

} // namespace Look
