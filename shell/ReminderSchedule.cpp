#include "shell/ReminderSchedule.h"

#include "shell/Clock.h"
#include "shell/SettingsStore.h"

#include <QDate>
#include <QString>

namespace {

const QString ReminderDateKey = QStringLiteral("Duration");
constexpr qint64 QuietDays = 14;

} // namespace

namespace ReminderSchedule {

Step nextStep(const SettingsStore& settings, const Clock& clock)
{
    const QDate reminderDate = QDate::fromString(settings.readSetting(ReminderDateKey), Qt::ISODate);
    // First run, or a text that is no date (one written in a locale's own format, or damaged):
    // count from today, as on a first run, rather than fail on every start from now on.
    if (!reminderDate.isValid())
        return Step::RecordFirstDate;

    // Days from today to the reminder date, negative when it lies in the past. The past bound
    // and the future bound each read today's date anew.
    const qint64 pastDifference = clock.today().daysTo(reminderDate);
    const qint64 futureDifference = clock.today().daysTo(reminderDate);
    if (pastDifference >= -QuietDays && futureDifference <= QuietDays)
        return Step::StayQuiet;
    return Step::Ask;
}

bool recordToday(SettingsStore& settings, const Clock& clock)
{
    // The date alone, in ISO 8601, so that a change of locale never makes it unreadable.
    return settings.writeSetting(ReminderDateKey, clock.today().toString(Qt::ISODate));
}

} // namespace ReminderSchedule
