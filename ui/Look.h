#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>

// What the windows share beyond their forms: fonts of the family this machine has, colours,
// the fit of a label to its text, and the program's title.
namespace Look {

// Verdana (or MS Sans Serif) where installed, otherwise DejaVu Sans, then the system's
// sans-serif. Sizes are given in points at 96 dots per inch and set in pixels, so text
// keeps to its fixed boxes; the compact forms draw them larger (FormFactor::textPixels).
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

// Gives a label with Devanagari text room for what its font draws outside the line it
// declares: the signs above the headline (the i and e signs, anusvara, the repha) and, in
// some fonts, an underline below the descent. Without that room the box cuts them off.
// A label without Devanagari gets no room, so English is drawn as ever. Called by
// styleLabel and the sizeToText helpers, and again by whoever changes a label's text.
void keepDevanagariInBox(QLabel* label);
// Whether a control's parent lays it out (a compact form's control), rather than the control
// keeping the place and size its form gave it.
bool placedByLayout(const QWidget* widget);
void setTextColor(QWidget* widget, const QColor& color);
void setBackground(QWidget* widget, const QColor& color);
// A label that keeps its left and top but takes the width and height of its text on one line.
// A label that a layout places (in a compact form) keeps the place the layout gives it.
void sizeToText(QLabel* label);
// A centred one-line label that takes the size of its text around the centre of its box,
// so a substitute font of another width keeps the line centred where it was designed.
void sizeToTextCentred(QLabel* label);
// Centres a top-level window on the screen it is on (or the primary one).
void centreOnScreen(QWidget* window);

// The program's title, "QZ Kelvarin v1.0": the main window's title in every language.
QString programTitle();
// The same title in the language shown, for the other windows and their headings.
QString translatedProgramTitle();

// How a label of a form fits its text: as the form lays it out (its box, alignment and
// wrapping), or taking the size of its one line, from its left edge or around its centre, so
// that a substitute font of another width keeps the line where it was designed. A label that
// a layout places (in a compact form) keeps the place the layout gives it.
enum class Fit
{
    Box,
    SizeToText,
    SizeToTextCentred,
};

// Gives a label of a form what the form cannot say: its font (of the family this machine has,
// see verdana()), its text colour, its fit and, for a label that is not a link, room for the
// Devanagari signs its font draws outside its line (keepDevanagariInBox).
void styleLabel(QLabel* label, const QFont& font, const QColor& color, Fit fit = Fit::Box);

} // namespace Look
