#pragma once

#include <QString>

class QWidget;

// What screen readers are told beyond what Qt tells them by itself.
namespace Accessibility {

// Registers how screen readers meet the program's own widgets: the grid's tiles, the verse
// card's lines, the text boxes, the links, the panels and the refer-a-friend window. Called
// once, before the first window (main does; so do tests that read what screen readers get).
void installAccessibleFactories();

// A control's text as a name to be spoken: without the access key's marks. Where the
// language writes the key's letter apart, "वापस (&B)", the letter in brackets goes too.
QString withoutAccessKey(const QString& text);

// Makes screen readers meet a page that has just come to the front afresh. Qt reports
// only "showing" when a hidden control is shown again, never "visible", and a screen
// reader that met a control while it was hidden keeps taking it for an invisible one: its
// flat review then skips the page. New identities for the page and everything on it make
// the reader ask again. Call it after showing the page and before moving the focus into it.
void renewIdentities(QWidget* root);

} // namespace Accessibility
