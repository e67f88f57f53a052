#pragma once

/*
 * The program: app/ composes the libraries below it.
 *
 *   main -> CommandLine (--help, --version: answered, the run ends here)
 *        -> AppContext (owned by main for the whole run)
 *        -> startUp: InstanceLock -> runUpdateReminder -> showMainWindow -> drawPromotion
 *   MainWindow::closed          -> showReferFriendWindow (unless shutting down)
 *   ReferFriendWindow::submitted -> sendReferral (the fields' checks again, browser)
 *   ReferFriendWindow::quitRequested -> shutDown -> event loop ends with status 0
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
