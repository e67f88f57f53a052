#pragma once

/*
 * The program: app/ composes the libraries below it.
 *
 *   main -> AppContext (owned by main for the whole run)
 *        -> StartUp: InstanceLock -> RunUpdateReminder -> showMainWindow -> CoBrand_Randomize
 *   MainWindow::closed          -> showReferFriendWindow (unless shutting down)
 *   ReferFriendWindow::submitted -> SendReferral (checks, messages, browser)
 *   ReferFriendWindow::quitRequested -> ShutDown -> event loop ends with status 0
 *
 * Windows (ui/) report what happened with signals; only this layer starts and ends the run.
 */

#include "shell/Clock.h"
#include "shell/InstanceLock.h"
#include "shell/Session.h"
#include "shell/SettingsStore.h"

#include <memory>

// Program-wide state, owned by main. The windows see only its Session part; the clock,
// the settings store and the instance lock serve start-up alone.
struct AppContext : Session
{
    Clock clock;
    SettingsStore settings;
    // Held for the whole run once start-up has taken it; tests put one in a temporary folder.
    std::unique_ptr<InstanceLock> instanceLock;
};
