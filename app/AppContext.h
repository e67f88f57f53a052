#pragma once

#include "shell/Clock.h"
#include "shell/InstanceLock.h"
#include "shell/Session.h"
#include "shell/SettingsStore.h"

#include <memory>

// What a run needs from the world, owned by main (tests make their own, with seams): the
// windows see only its Session part; the clock, the settings store and the instance lock
// serve start-up alone.
struct AppContext : Session
{
    Clock clock;
    SettingsStore settings;
    // Held for the whole run once start-up has taken it; tests put one in a temporary folder.
    std::unique_ptr<InstanceLock> instanceLock;
};
