#pragma once

#include <QtGlobal>

// What the platform the program runs on offers its flows. A desktop program runs as one copy
// per user, reminds its user to look for updates, and ends. A web page is always the latest
// version, each browser tab holds a copy of its own, a page is left rather than ended (its
// last window leads back to a fresh start), and a phone may show it.
namespace Platform {

#ifdef Q_OS_WASM
constexpr bool IsWebPage = true;
#else
constexpr bool IsWebPage = false;
#endif

// A second copy of the program is refused.
constexpr bool RunsOnce = !IsWebPage;
// Start-up may remind the user to look for an update.
constexpr bool RemindsOfUpdates = !IsWebPage;
// Ending the run ends the program; otherwise it starts afresh.
constexpr bool EndsRun = !IsWebPage;
// The program may be shown on a phone's small screen, and then takes forms made for it.
constexpr bool AdaptsToSmallScreens = IsWebPage;

} // namespace Platform
