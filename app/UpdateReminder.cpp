#include "app/UpdateReminder.h"

#include "shell/LinkLauncher.h"
#include "shell/ReminderSchedule.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QString>

void runUpdateReminder(SettingsStore& settings, const Clock& clock, const LinkLauncher& links,
                       QWidget* parent, std::function<void(bool recorded)> done)
{
    switch (ReminderSchedule::nextStep(settings, clock)) {
    case ReminderSchedule::Step::RecordFirstDate:
        done(ReminderSchedule::recordToday(settings, clock));
        return;
    case ReminderSchedule::Step::StayQuiet:
        done(true);
        return;
    case ReminderSchedule::Step::Ask:
        break;
    }

    // The settings store, clock and launcher outlive the question: they belong to the run.
    MessageBox::question(parent,
                         QCoreApplication::translate("UpdateReminder",
                                                     "There maybe an update to this software available\n"
                                                     "Do you want to check for an update?"),
                         [&settings, &clock, &links, done = std::move(done)](MessageBox::Button answer) {
                             // Today is recorded first. A store that cannot be written costs only
                             // the date (the question comes back at the next start): the user's Yes
                             // still opens the download page, and a page that cannot be opened is
                             // reported by the launcher's failure handler.
                             const bool recorded = ReminderSchedule::recordToday(settings, clock);
                             if (answer == MessageBox::Yes)
                                 links.openDownloadPage();
                             done(recorded);
                         });
}
