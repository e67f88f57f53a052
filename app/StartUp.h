#pragma once

#include <QtGlobal>

struct AppContext;
class MainWindow;
class ReferFriendWindow;

// The program's beginning and end.
//
// StartUp: instance check, seeding, update reminder, main window, promo draw.
// ShutDown: closes every open window (each one's close handling runs) and ends the
// event loop with status 0. A nested call from a window's close handling does nothing more.

// Returns the main window it showed, or nullptr when another instance was running.
MainWindow* StartUp(AppContext& context);
void ShutDown();
// True once ShutDown has run in this process.
bool hasShutDown();
// Tests: allow ShutDown to run again.
void resetShutDownForTests();

// The two top-level windows, shown and wired to the run: the main window's closing opens the
// refer-a-friend window, whose Submit sends the referral and whose closing ends the run.
MainWindow* showMainWindow(AppContext& context);
ReferFriendWindow* showReferFriendWindow(AppContext& context);

// The promo draw: n = round-half-even(6 r + 1); 2, 4, 6 bring the full-brand label to
// the front, 1, 3, 5 the co-brand label, 7 changes nothing.
void CoBrand_Randomize(AppContext& context, MainWindow& mainWindow);
qint16 coBrandNumber(float r);
