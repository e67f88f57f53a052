#pragma once

#include <QtGlobal>

class QScreen;
class QWidget;

// Which forms the windows take. The desktop forms put every control where the design has it,
// in windows of a fixed size in the middle of the screen. A web page on a phone's small
// screen takes the compact forms instead: the same controls with the same texts, in layouts
// that fill the screen, reflow when it turns and scroll where they run longer, with every text
// at the size a phone's text is read at. A window's class sets up either form and the rest of
// its code serves both.
namespace FormFactor {

// Below this many pixels (a browser's CSS pixels) on the screen's shorter side a page takes
// the compact forms, in portrait and in landscape alike: the main window's desktop form needs
// 530 x 548 pixels and the page's frame around it.
constexpr int CompactBelow = 560;

// Chooses the forms for the screen the program starts on; called once, before any window.
void chooseFor(const QScreen* screen);
bool compact();
// Tests: the forms windows made from now on take.
void setCompact(bool compact);

// The size a text of the desktop forms takes in the compact forms, in pixels: their 11-pixel
// body text becomes 16, the size a phone's text is read at, the result's lines 19, and the
// few larger ones grow less, so that a heading stays a heading without crowding a phone's
// width. The same size on the desktop.
int textPixels(int desktopPixels);

// Shows a top-level window: a compact one covers the screen, without a frame of its own, and
// keeps covering it when the screen turns; a desktop one comes as a normal window.
void show(QWidget* window);
// Places a window that is being shown: a desktop one in the middle of the screen; a compact
// dialog as a sheet across the top of the screen, as high as its contents want (the whole
// screen's height where they scroll) and as wide as the screen whenever it turns (a compact
// window that is no dialog covers the screen: show()).
void place(QWidget* window);

} // namespace FormFactor
