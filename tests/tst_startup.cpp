/*
 * Drives the program's start-up end to end, each test with a fresh RecordingContext: a settings
 * file in a temporary folder, an instance lock in that folder and a clock fixed to one day. A test
 * scripts everything start() will meet before calling it: the browser's success, modal answers and
 * stored dates. It then checks the windows, MessageBox records, opened addresses and stored date
 * that result. cleanup() shuts the application down and fails the test if any window is still
 * open, so each test must end with every window gone.
 */
#include "AppTestHelpers.h"
#include "shell/InstanceLock.h"
#include "shell/SettingsStore.h"
#include "shell/SiteConfig.h"
#include "ui/MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestHelpers;

namespace {

// Every test's today, fixed in the program's own clock: the test and the program can never
// see two different days.
const QDate Today(2026, 3, 10);

// The exact text of a failed browser start for one host; tests compare it whole, so a wording
// change in the program must be made here too.
QString notStartedMessage(const QString& host)
{
    return QStringLiteral("The web page at ") + host +
           QStringLiteral(" could not be opened: no web browser could be started.\n\n"
                          "Please check that a web browser is installed and set as your default browser, "
                          "then try again.");
}

// Hidden windows are skipped, so a window that was closed but not yet deleted is not returned;
// with no visible match the result is nullptr.
QWidget* visibleWindow(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == name)
            return top;
    return nullptr;
}

} // namespace

// All three members are rebuilt in init() and dropped in cleanup(), so no test sees another test's
// settings file, lock or windows.
class tst_StartUp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsTheMainWindow();
    void secondInstanceIsRefused();
    void dueReminderComesFirst_data();
    void dueReminderComesFirst();
    void unwritableSettingsStillStart();
    void shutDownClosesEveryWindowOnce();
    void browserFailureKeepsTheReferral();
    void pageFailuresAreSaid_data();
    void pageFailuresAreSaid();

private:
    // Answers the question dialog that the main window opens when it is first shown.
    static void answerQuestion()
    {
        // Must be registered before start(), since the question dialog is modal and opens during
        // it; modals without a txtQuestion box, such as message boxes, are left untouched.
        whenModalAppears([](QWidget* modal) {
            if (auto* box = modal->findChild<QLineEdit*>("txtQuestion")) {
                box->setText("q");
                QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            }
        });
    }

    // Replaces the browser: records every address and starts, or not, as *starts says.
    void useBrowser(std::shared_ptr<bool> starts)
    {
        // The recorded list is shared with the fixture, so the test reads what the launcher
        // appended; starts is shared too, so a test can flip *starts after installing the
        // launcher.
        auto sink = m_fixture->opened;
        m_fixture->context->links = LinkLauncher([sink, starts](const QUrl& url) {
            sink->append(url);
            return *starts;
        });
    }
    // cleanup() resets these as app, fixture, then dir: the application goes before the context it
    // was built from, and the folder goes last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingContext> m_fixture;
    std::unique_ptr<Application> m_app;
};

void tst_StartUp::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_fixture = std::make_unique<RecordingContext>();
    // No file exists until the first write; secondInstanceIsRefused relies on that.
    m_fixture->context->settings = SettingsStore::atFile(m_dir->filePath("settings.ini"));
    // Same name and folder as the lock secondInstanceIsRefused takes first, so the two collide.
    m_fixture->context->instanceLock = std::make_unique<InstanceLock>("qz-kelvarin", m_dir->path());
    m_fixture->context->clock.setFixedToday(Today);
    // Built after every context field is set; tests may still replace fields before start().
    m_app = std::make_unique<Application>(*m_fixture->context);
}

void tst_StartUp::cleanup()
{
    // shutDown() comes first, and the short wait lets queued closes and deletions run before
    // leftover windows are collected.
    m_app->shutDown();
    QTest::qWait(10);
    // Collected here but compared last, so the rest of the teardown still runs when windows were
    // left open.
    const QStringList left = closeLeftoverWindows();
    // Clears the recorded boxes, so each test's MessageBox::shown() starts empty.
    MessageBox::reset();
    m_app.reset();
    m_fixture.reset();
    m_dir.reset();
    QCOMPARE(left, QStringList());
}

void tst_StartUp::firstStartShowsTheMainWindow()
{
    // The one random draw start-up uses for the promo; per the check below, 0.25 gives promoNumber
    // 2.
    m_fixture->context->random.queueValues({0.25f});
    answerQuestion();
    MainWindow* window = m_app->start();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!m_app->hasEnded());
    QVERIFY(m_fixture->context->instanceLock->isLocked());

    // The first run records today and shows no message.
    QVERIFY(MessageBox::shown().isEmpty());
    // Today is written under "Duration", the key the reminder reads.
    QCOMPARE(m_fixture->context->settings.readSetting("Duration"), QStringLiteral("2026-03-10"));
    // r = 0.25 brings the full-brand label to the front.
    QCOMPARE(m_fixture->context->promoNumber, 2);
    // The result page, which holds the labels, is built when first needed.
    window->ensureResultPage();
    // raise() moves a widget to the end of its parent's child list, so the last direct child is
    // the one in front.
    const auto stack =
        window->findChild<QWidget*>("fraFullBrand")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(stack.last()->objectName(), QStringLiteral("lblFullBrand"));
    // Retried, since the answer is typed by the modal handler while events run.
    QTRY_COMPARE(m_app->question(), QStringLiteral("q"));
}

void tst_StartUp::secondInstanceIsRefused()
{
    // Taken before start(), so the application's own lock finds another instance.
    InstanceLock running("qz-kelvarin", m_dir->path());
    QVERIFY(!running.anotherInstanceRunning());

    // Answers the refusal box.
    MessageBox::setNextAnswer(MessageBox::Ok);
    QCOMPARE(m_app->start(), nullptr);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Application is already running"));
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Icon::Information);
    QCOMPARE(MessageBox::shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(m_app->hasEnded());
    // Nothing else ran: no reminder date stored, no promo draw, no window.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("settings.ini")));
    QCOMPARE(m_fixture->context->promoNumber, 0);
    QCOMPARE(closeLeftoverWindows(), QStringList());
    // The refused start leaves the first holder's lock in place.
    QVERIFY(running.isLocked());
}

void tst_StartUp::dueReminderComesFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("failureMessages");
    // Yes opens the download page and No opens nothing; with no browser, Yes also brings one
    // critical box naming the product host.
    QTest::newRow("Yes") << int(MessageBox::Yes) << true << QStringList({LinkLauncher::downloadPage()})
                         << QStringList();
    QTest::newRow("No") << int(MessageBox::No) << true << QStringList() << QStringList();
    // the page could not be opened: said so, and start-up goes on
    QTest::newRow("Yes, no browser") << int(MessageBox::Yes) << false
                                     << QStringList({LinkLauncher::downloadPage()})
                                     << QStringList({notStartedMessage(SiteConfig::productHostName())});
}

void tst_StartUp::dueReminderComesFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, browserStarts);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, failureMessages);

    useBrowser(std::make_shared<bool>(browserStarts));
    // Stored 15 days before today.
    QVERIFY(m_fixture->context->settings.writeSetting("Duration", QStringLiteral("2026-02-23")));
    MessageBox::setNextAnswer(MessageBox::Button(answer));
    MainWindow* window = m_app->start();
    QVERIFY(window && window->isVisible());

    // The reminder box plus one box per failure.
    QCOMPARE(MessageBox::shown().size(), 1 + failureMessages.size());
    QVERIFY(MessageBox::shown().first().text.startsWith("There maybe an update"));
    // The main window came after the answer and after any message about the page.
    for (const MessageBox::Shown& box : MessageBox::shown())
        QCOMPARE(box.windowsOnScreen, QStringList());
    // Every box after the reminder must be critical with only OK.
    QStringList failures;
    for (const MessageBox::Shown& box : MessageBox::shown().mid(1)) {
        QCOMPARE(box.icon, MessageBox::Icon::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        failures.append(box.text);
    }
    QCOMPARE(failures, failureMessages);
    QCOMPARE(m_fixture->openedAddresses(), opened);
    // Today is recorded whatever the answer and whether the browser started.
    QCOMPARE(m_fixture->context->settings.readSetting("Duration"), QStringLiteral("2026-03-10"));
}

void tst_StartUp::unwritableSettingsStillStart()
{
    // A folder where the settings file must go: the store cannot be written, even by root.
    QVERIFY(QDir(m_dir->path()).mkpath("blocked.ini"));
    // The path is a folder, so every write fails; start-up must still show the window and no
    // message.
    m_fixture->context->settings = SettingsStore::atFile(m_dir->filePath("blocked.ini"));
    answerQuestion();
    MainWindow* window = m_app->start();
    QVERIFY(window && window->isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
    // No value is queued here, so any draw must land in 1 to 7.
    QVERIFY(m_fixture->context->promoNumber >= 1 && m_fixture->context->promoNumber <= 7);
}

void tst_StartUp::shutDownClosesEveryWindowOnce()
{
    answerQuestion();
    // Closing deletes the main window, and the QPointer turns null to show it.
    QPointer<MainWindow> window = m_app->start();
    QTRY_COMPARE(m_app->question(), QStringLiteral("q"));

    // Closing the main window hands over to the refer-a-friend window; the program goes on.
    window->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY(!m_app->hasEnded());
    QWidget* referral = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == "frmNagScreen2")
            referral = top;
    QVERIFY(referral);
    // Stays above other windows, which is why a failure box must appear over it.
    QVERIFY(referral->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Its closing ends the run, which closes it again from inside: once is enough.
    QPointer<QWidget> guard(referral);
    // Its close ends the run, and the run's shutdown closes it again; it only has to end up gone
    // or hidden.
    referral->close();
    QVERIFY(m_app->hasEnded());
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

void tst_StartUp::browserFailureKeepsTheReferral()
{
    // Shared so the same launcher can be made to succeed later in the test.
    const auto browserStarts = std::make_shared<bool>(false);
    useBrowser(browserStarts);
    // Start, answer the question, close the main window: the refer-a-friend window takes over.
    answerQuestion();
    QPointer<MainWindow> window = m_app->start();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(m_app->question(), QStringLiteral("q"), 5000);
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
    QPointer<QWidget> referral = visibleWindow(QStringLiteral("frmNagScreen2"));
    QVERIFY(referral);
    MessageBox::setNextAnswer(MessageBox::Ok);

    // Read back after the failure to show nothing typed was cleared.
    const QList<QPair<const char*, QString>> typed = {
        {"txtName", QStringLiteral("Ann")},
        {"txtEmail", QStringLiteral("ann@mail.example")},
        {"txtFriendName", QStringLiteral("Bob")},
        {"txtFriendEmail", QStringLiteral("bob@mail.example")},
    };
    for (const auto& [name, text] : typed)
        referral->findChild<QLineEdit*>(name)->setText(text);
    auto* submit = referral->findChild<QPushButton*>("cmdSubmit");
    QVERIFY(submit);

    submit->click();

    // The browser was asked, could not start, and the user is told so above the window,
    // which stays on screen with everything typed.
    QCOMPARE(m_fixture->opened->size(), 1);
    QCOMPARE(MessageBox::shown().size(), 1);
    const MessageBox::Shown& box = MessageBox::shown().constFirst();
    QCOMPARE(box.text, notStartedMessage(SiteConfig::forumHostName()));
    QCOMPARE(box.icon, MessageBox::Icon::Critical);
    // Records which windows were visible when the box appeared: the referral is still up.
    QCOMPARE(box.windowsOnScreen, QStringList{QStringLiteral("frmNagScreen2")});
    // Gives any close scheduled after the failure time to run before the window is checked.
    QTest::qWait(50);
    QVERIFY(referral);
    QVERIFY(referral->isVisible());
    QVERIFY(!m_app->hasEnded());
    for (const auto& [name, text] : typed)
        QCOMPARE(referral->findChild<QLineEdit*>(name)->text(), text);

    // Once a browser can start, the same Submit sends the same referral.
    *browserStarts = true;
    // The second Submit goes through the same launcher, now starting.
    submit->click();
    // A successful open adds no box.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(m_fixture->opened->size(), 2);
    // Both clicks sent the same address, so the typed fields were not rebuilt into something else.
    QCOMPARE(m_fixture->opened->at(1), m_fixture->opened->at(0));
    QVERIFY(referral && referral->isVisible());
}

void tst_StartUp::pageFailuresAreSaid_data()
{
    QTest::addColumn<QString>("address"); // handed to the referral launcher
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<QString>("message");

    // The referral script on the forum host; rows append what would follow taf3=.
    const QString script = QStringLiteral("http://") + SiteConfig::forumHostName() +
                           QStringLiteral("/qzms-refer-a-friend.php?taf3=");
    QTest::newRow("no browser") << script + QStringLiteral("Hi") << false
                                << notStartedMessage(SiteConfig::forumHostName());
    // the address names the host only, never what the user typed
    QTest::newRow("too long for the system")
        << script + QString(140000, u'x') << true
        << QStringLiteral("The web page at ") + SiteConfig::forumHostName() +
               QStringLiteral(" could not be opened: its address is too long to hand to a web browser.\n\n"
                              "Please shorten what you typed and try again.");
    // mailto has no host, so the message names none.
    QTest::newRow("too long, without a host")
        << QStringLiteral("mailto:") + QString(140000, u'x') << true
        << QStringLiteral("The web page could not be opened: its address is too long to hand to a web "
                          "browser.\n\nPlease shorten what you typed and try again.");
    // An empty address fails even with browserStarts true, with the host-less no-browser wording.
    QTest::newRow("nothing to open") << QString() << true
                                     << QStringLiteral(
                                            "The web page could not be opened: no web browser could "
                                            "be started.\n\nPlease check that a web browser is "
                                            "installed and set as your default browser, then try "
                                            "again.");
}

void tst_StartUp::pageFailuresAreSaid()
{
    QFETCH(QString, address);
    QFETCH(bool, browserStarts);
    QFETCH(QString, message);

    useBrowser(std::make_shared<bool>(browserStarts));
    answerQuestion();
    QVERIFY(m_app->start());
    QTRY_COMPARE_WITH_TIMEOUT(m_app->question(), QStringLiteral("q"), 5000);
    MessageBox::setNextAnswer(MessageBox::Ok);

    // Set straight on the launcher, bypassing the referral form.
    m_fixture->context->links.setReferralAddress(address);
    // Every row expects a refusal, including those where the browser would start.
    QVERIFY(!m_fixture->context->links.openReferralAddress());

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().constFirst().text, message);
    QCOMPARE(MessageBox::shown().constFirst().icon, MessageBox::Icon::Critical);
}

// Widgets need a full QApplication, unlike the GUI-less settings tests.
QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
