#pragma once

/*
 * The shell: everything the program does that needs no window.
 *
 *   Session            what the windows of one run share: the referral fields, the promo
 *                      draw, the link launcher and the random source
 *   LinkLauncher       page name -> fixed address -> the default browser (an opener seam)
 *   ReferralRequest    referral fields -> checks -> the referral script's address
 *   SettingsStore      key and value -> Scrambler -> the per-user INI file
 *   ReminderSchedule   stored date + Clock -> record, stay quiet or ask
 *   InstanceLock       one lock file per user, held for the whole run
 *
 * Nothing here shows a window: where a step ends in a message, the shell returns the
 * decision and the caller above (ui/ or app/) shows it.
 */

#include "shell/LinkLauncher.h"
#include "shell/RandomSource.h"
#include "shell/ReferralFields.h"

#include <QtGlobal>

// What the windows of one run share. It lives for the whole run, inside the program's
// AppContext; tests build one of their own and replace the seams they need.
struct Session
{
    ReferralFields referral;
    // The promo draw's number: 0 until the draw, then 1..7.
    int promoNumber = 0;

    LinkLauncher links;
    RandomSource random;
};
