#pragma once

#include <QtGlobal>

struct AppContext;
class MainWindow;
class ReferFriendWindow;
struct Session;

// The program's beginning and end.
//
// startUp: instance check, seeding, update reminder, main window, promo draw.
// shutDown: closes every open window (each one's close handling runs) and ends the
// event loop with status 0. A nested call from a window's close handling does nothing more.

// Returns the main window it showed, or nullptr when another instance was running.
MainWindow* startUp(AppContext& context);
void shutDown();
// True once shutDown has run in this process.
bool hasShutDown();
// Tests: allow shutDown to run again.
void resetShutDownForTests();

// From now on, a page that cannot be opened is said so in a message box naming its host
// (never its whole address), above the window the user was using.
void reportLinkFailures(Session& session);

// The two top-level windows, shown and wired to the run: the main window's closing opens the
// refer-a-friend window, whose Submit sends the referral and whose closing ends the run.
MainWindow* showMainWindow(AppContext& context);
ReferFriendWindow* showReferFriendWindow(AppContext& context);

// The promo draw: n = round-half-even(6 r + 1), kept as Session::promoNumber; 2, 4, 6 bring
// the full-brand label to the front, 1, 3, 5 the co-brand label, 7 changes nothing.
void drawPromotion(AppContext& context, MainWindow& mainWindow);
// n for a value 0 <= r < 1 of the random source.
qint16 promoNumberFor(float r);
