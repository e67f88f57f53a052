#pragma once

#include "oracle/Oracle.h"
#include "oracle/VerseCardList.h"
#include "shell/Clock.h"
#include "shell/InstanceLock.h"
#include "shell/LinkLauncher.h"
#include "shell/RandomSource.h"
#include "shell/ReferralFields.h"
#include "shell/SettingsStore.h"

#include <QString>
#include <memory>

// Program-wide state, owned by main and handed to every window. It lives for the
// whole run. Tests build one of their own and replace the seams they need.
struct AppContext
{
    // The current question (trimmed) and whether the question dialog has been asked for.
    QString question;
    bool questionShown = false;

    ReferralFields referral;
    // 0 until the promo draw, then 1..7.
    qint16 intCoBrandRandomNumber = 0;

    VerseCardList cards;
    Oracle oracle{cards};
    LinkLauncher links;
    RandomSource random;
    Clock clock;
    SettingsStore settings;
    // Held for the whole run once start-up has taken it; tests put one in a temporary folder.
    std::unique_ptr<InstanceLock> instanceLock;
};
