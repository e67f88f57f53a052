#include "shell/UpdateReminder.h"

#include "shell/Clock.h"
#include "shell/LinkLauncher.h"
#include "shell/SettingsStore.h"
#include "ui/MessageBox.h"

#include <QDate>
#include <QString>

namespace {

const QString kReminderDateKey = QStringLiteral("Duration");
constexpr qint64 kQuietDays = 14;

// The date alone, in ISO 8601, so that a change of locale never makes it unreadable.
bool storeToday(SettingsStore& settings, const Clock& clock)
{
    return settings.WriteSetting(kReminderDateKey, clock.today().toString(Qt::ISODate));
}

} // namespace

bool RunUpdateReminder(SettingsStore& settings, const Clock& clock, const LinkLauncher& links,
                       QWidget* parent)
{
    const QDate reminderDate = QDate::fromString(settings.ReadSetting(kReminderDateKey), Qt::ISODate);
    // First run, or a text that is no date (one written in a locale's own format, or damaged):
    // count from today, as on a first run, rather than fail on every start from now on.
    if (!reminderDate.isValid())
        return storeToday(settings, clock);

    // Days from today to the reminder date, negative when it lies in the past. The past bound
    // and the future bound each read today's date anew.
    const qint64 pastDifference = clock.today().daysTo(reminderDate);
    const qint64 futureDifference = clock.today().daysTo(reminderDate);
    if (pastDifference >= -kQuietDays && futureDifference <= kQuietDays)
        return true;

    const MessageBox::Button answer =
        MessageBox::question(parent, QStringLiteral("There maybe an update to this software available\n"
                                                    "Do you want to check for an update?"));
    if (!storeToday(settings, clock))
        return false;
    if (answer == MessageBox::Yes)
        links.OpenDownloadPage();
    return true;
}
