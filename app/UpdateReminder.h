#pragma once

#include <functional>

class Clock;
class LinkLauncher;
class QWidget;
class SettingsStore;

// The start-up reminder to check for an update. The first run only records today's date;
// a later start whose recorded date lies more than 14 days from today asks the user (Yes/No),
// records today once answered and, on Yes, opens the download page.
//
// `done` runs once that is over (at once when nothing is asked), told whether the date could
// be stored. That failure shows no message of its own, and a Yes still opens the download page.
void runUpdateReminder(SettingsStore& settings, const Clock& clock, const LinkLauncher& links,
                       QWidget* parent, std::function<void(bool recorded)> done);
