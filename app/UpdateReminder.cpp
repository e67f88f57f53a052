#include "app/UpdateReminder.h"

#include "shell/LinkLauncher.h"
#include "shell/ReminderSchedule.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QString>

bool runUpdateReminder(SettingsStore& settings, const Clock& clock, const LinkLauncher& links,
                       QWidget* parent)
{
    switch (ReminderSchedule::nextStep(settings, clock)) {
    case ReminderSchedule::Step::RecordFirstDate:
        return ReminderSchedule::recordToday(settings, clock);
    case ReminderSchedule::Step::StayQuiet:
        return true;
    case ReminderSchedule::Step::Ask:
        break;
    }

    const MessageBox::Button answer = MessageBox::question(
        parent,
        QCoreApplication::translate("UpdateReminder", "There maybe an update to this software available\n"
                                                      "Do you want to check for an update?"));
    // Today is recorded first. A store that cannot be written costs only the date (the question
    // comes back at the next start): the user's Yes still opens the download page, and a page
    // that cannot be opened is reported by the launcher's failure handler.
    const bool recorded = ReminderSchedule::recordToday(settings, clock);
    if (answer == MessageBox::Yes)
        links.openDownloadPage();
    return recorded;
}
