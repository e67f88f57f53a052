#include "app/UpdateReminder.h"
#include "shell/Clock.h"
#include "shell/LinkLauncher.h"
#include "shell/SettingsStore.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

Q_DECLARE_METATYPE(MessageBox::Button)

namespace {

const QString ReminderKey = QStringLiteral("Duration");
const QString ReminderText = QStringLiteral("There maybe an update to this software available\n"
                                            "Do you want to check for an update?");

// An address handed to the browser, with the reminder date stored at that moment.
struct Opened
{
    QString address;
    QString storedDate;
};

} // namespace

namespace {

// Runs the reminder, its box answered in advance, and says whether it stored today; nothing
// if it has not finished when the call returns.
std::optional<bool> remind(SettingsStore& settings, const Clock& clock, const LinkLauncher& links)
{
    std::optional<bool> recorded;
    runUpdateReminder(settings, clock, links, nullptr, [&recorded](bool stored) { recorded = stored; });
    return recorded;
}

} // namespace

class tst_Reminder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void reminder_data();
    void reminder();
    void dateSurvivesLocaleChange_data();
    void dateSurvivesLocaleChange();
    void unwritableStore_data();
    void unwritableStore();

private:
    // A settings file of the running test row's own.
    QString storePath() const
    {
        return m_dir.filePath(QStringLiteral("%1 %2.ini")
                                  .arg(QString::fromLatin1(QTest::currentTestFunction()),
                                       QString::fromLatin1(QTest::currentDataTag())));
    }
    // Records every address, reading the store at path when the address is opened.
    LinkLauncher recordingLinks(const QString& path);

    QTemporaryDir m_dir;
    QList<Opened> m_opened;
};

void tst_Reminder::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_Reminder::cleanup()
{
    MessageBox::reset();
    QLocale::setDefault(QLocale::c());
    m_opened.clear();
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

LinkLauncher tst_Reminder::recordingLinks(const QString& path)
{
    return LinkLauncher([this, path](const QUrl& url) {
        m_opened.append({url.toString(), SettingsStore::atFile(path).readSetting(ReminderKey)});
        return true;
    });
}

void tst_Reminder::reminder_data()
{
    // Today is 2026-03-10 in every row.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<MessageBox::Button>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("storedAfter");

    // first run: today is recorded, nothing asked
    QTest::newRow("nothing stored") << QString() << MessageBox::Yes << false << QStringLiteral("2026-03-10");

    // up to 14 days either way: nothing asked, nothing stored
    QTest::newRow("today") << QStringLiteral("2026-03-10") << MessageBox::Yes << false
                           << QStringLiteral("2026-03-10");
    QTest::newRow("14 days ago") << QStringLiteral("2026-02-24") << MessageBox::Yes << false
                                 << QStringLiteral("2026-02-24");
    QTest::newRow("14 days ahead") << QStringLiteral("2026-03-24") << MessageBox::Yes << false
                                   << QStringLiteral("2026-03-24");

    // more than 14 days away: asked, today recorded either way
    QTest::newRow("15 days ago, Yes")
        << QStringLiteral("2026-02-23") << MessageBox::Yes << true << QStringLiteral("2026-03-10");
    QTest::newRow("15 days ago, No") << QStringLiteral("2026-02-23") << MessageBox::No << true
                                     << QStringLiteral("2026-03-10");
    QTest::newRow("15 days ahead, Yes")
        << QStringLiteral("2026-03-25") << MessageBox::Yes << true << QStringLiteral("2026-03-10");
    QTest::newRow("15 days ahead, No")
        << QStringLiteral("2026-03-25") << MessageBox::No << true << QStringLiteral("2026-03-10");
    QTest::newRow("years ago, Yes") << QStringLiteral("2019-12-31") << MessageBox::Yes << true
                                    << QStringLiteral("2026-03-10");

    // a text that is no ISO date counts as none: today is recorded, nothing asked
    QTest::newRow("unreadable text") << QStringLiteral("soon") << MessageBox::Yes << false
                                     << QStringLiteral("2026-03-10");
    QTest::newRow("old short date format")
        << QStringLiteral("12/01/2026") << MessageBox::Yes << false << QStringLiteral("2026-03-10");
    QTest::newRow("no such day") << QStringLiteral("2026-02-30") << MessageBox::Yes << false
                                 << QStringLiteral("2026-03-10");
}

void tst_Reminder::reminder()
{
    QFETCH(QString, stored);
    QFETCH(MessageBox::Button, answer);
    QFETCH(bool, asks);
    QFETCH(QString, storedAfter);

    const QString path = storePath();
    SettingsStore settings = SettingsStore::atFile(path);
    if (!stored.isNull())
        QVERIFY(settings.writeSetting(ReminderKey, stored));
    Clock clock;
    clock.setFixedToday(QDate(2026, 3, 10));
    const LinkLauncher links = recordingLinks(path);
    MessageBox::setNextAnswer(answer);

    QCOMPARE(remind(settings, clock, links), std::optional<bool>(true));

    if (asks) {
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown& box = MessageBox::shown().constFirst();
        QCOMPARE(box.text, ReminderText);
        QCOMPARE(box.icon, MessageBox::Icon::Information);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    } else {
        QVERIFY(MessageBox::shown().isEmpty());
    }
    QCOMPARE(SettingsStore::atFile(path).readSetting(ReminderKey), storedAfter);

    // Only Yes to the question opens the download page, after today has been recorded.
    if (asks && answer == MessageBox::Yes) {
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.constFirst().address, LinkLauncher::downloadPage());
        QCOMPARE(m_opened.constFirst().storedDate, QStringLiteral("2026-03-10"));
    } else {
        QVERIFY(m_opened.isEmpty());
    }
}

void tst_Reminder::dateSurvivesLocaleChange_data()
{
    QTest::addColumn<QLocale>("writtenUnder");
    QTest::addColumn<QLocale>("readUnder");

    QTest::newRow("US English, then German")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("German, then US English")
        << QLocale(QLocale::German, QLocale::Germany) << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Arabic digits, then British")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << QLocale(QLocale::English, QLocale::UnitedKingdom);
}

void tst_Reminder::dateSurvivesLocaleChange()
{
    QFETCH(QLocale, writtenUnder);
    QFETCH(QLocale, readUnder);

    const QString path = storePath();
    SettingsStore settings = SettingsStore::atFile(path);
    Clock clock;
    const LinkLauncher links = recordingLinks(path);
    MessageBox::setNextAnswer(MessageBox::No);

    // The first run records the date alone, in ISO form.
    QLocale::setDefault(writtenUnder);
    clock.setFixedToday(QDate(2026, 3, 10));
    QCOMPARE(remind(settings, clock, links), std::optional<bool>(true));
    QCOMPARE(settings.readSetting(ReminderKey), QStringLiteral("2026-03-10"));

    // Fifteen days later, under another locale, the date still reads and the question comes.
    QLocale::setDefault(readUnder);
    clock.setFixedToday(QDate(2026, 3, 25));
    QCOMPARE(remind(settings, clock, links), std::optional<bool>(true));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(settings.readSetting(ReminderKey), QStringLiteral("2026-03-25"));
}

void tst_Reminder::unwritableStore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<MessageBox::Button>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("opensPage");

    QTest::newRow("nothing stored") << QString() << MessageBox::Yes << false << false;
    // the user's Yes holds even though today cannot be recorded
    QTest::newRow("due, Yes") << QStringLiteral("2026-02-23") << MessageBox::Yes << true << true;
    QTest::newRow("due, No") << QStringLiteral("2026-02-23") << MessageBox::No << true << false;
}

void tst_Reminder::unwritableStore()
{
    QFETCH(QString, stored);
    QFETCH(MessageBox::Button, answer);
    QFETCH(bool, asks);
    QFETCH(bool, opensPage);

    const QString path = storePath();
    if (!stored.isNull()) {
        SettingsStore writer = SettingsStore::atFile(path);
        QVERIFY(writer.writeSetting(ReminderKey, stored));
    }
    // The store reads its file when it opens. A directory then takes the file's place, so
    // the reminder finds the stored date but cannot write a new one (root ignores permissions).
    SettingsStore settings = SettingsStore::atFile(path);
    QFile::remove(path);
    QVERIFY(QDir(m_dir.path()).mkdir(QFileInfo(path).fileName()));

    Clock clock;
    clock.setFixedToday(QDate(2026, 3, 10));
    const LinkLauncher links([this](const QUrl& url) {
        m_opened.append({url.toString(), QString()});
        return true;
    });
    MessageBox::setNextAnswer(answer);

    QCOMPARE(remind(settings, clock, links), std::optional<bool>(false));

    // The question is the only box: the failed write itself shows nothing.
    QCOMPARE(MessageBox::shown().size(), asks ? 1 : 0);
    if (asks)
        QCOMPARE(MessageBox::shown().constFirst().text, ReminderText);
    QStringList opened;
    for (const Opened& page : std::as_const(m_opened))
        opened.append(page.address);
    QCOMPARE(opened, opensPage ? QStringList{LinkLauncher::downloadPage()} : QStringList());
    // Nothing was stored: the directory still stands where the file would be.
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_MAIN(tst_Reminder)
#include "tst_reminder.moc"
