#pragma once

class Clock;
class SettingsStore;

// When to remind the user to look for an update. The date of the last reminder (or of the
// first run) is kept in the settings store; a start more than 14 days away from it asks.
namespace ReminderSchedule {

enum class Step
{
    // No readable date is stored: record today, ask nothing.
    RecordFirstDate,
    // The stored date lies within 14 days of today.
    StayQuiet,
    // Ask the user, then record today.
    Ask,
};

Step nextStep(const SettingsStore& settings, const Clock& clock);
// Stores today's date; false when the store could not be written.
[[nodiscard]] bool recordToday(SettingsStore& settings, const Clock& clock);

} // namespace ReminderSchedule
