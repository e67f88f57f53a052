#include "WidgetTestHelpers.h"
#include "shell/InstanceLock.h"
#include "shell/SettingsStore.h"
#include "ui/MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestHelpers;

class TestStartUp : public QObject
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

private:
    // Answers the question dialog that the main window opens when it is first shown.
    static void answerQuestion()
    {
        whenModalAppears([](QWidget* modal) {
            if (auto* box = modal->findChild<QLineEdit*>("txtQuestion")) {
                box->setText("q");
                QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            }
        });
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingContext> m_fixture;
};

void TestStartUp::init()
{
    resetShutDownForTests();
    m_dir = std::make_unique<QTemporaryDir>();
    m_fixture = std::make_unique<RecordingContext>();
    m_fixture->context->settings = SettingsStore::atFile(m_dir->filePath("settings.ini"));
    m_fixture->context->instanceLock = std::make_unique<InstanceLock>("qz-kelvarin", m_dir->path());
}

void TestStartUp::cleanup()
{
    ShutDown();
    QTest::qWait(10);
    const QStringList left = closeLeftoverWindows();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("MainWindow") || window->inherits("ReferFriendWindow"))
            delete window;
    MessageBox::reset();
    resetShutDownForTests();
    m_fixture.reset();
    m_dir.reset();
    QCOMPARE(left, QStringList());
}

void TestStartUp::firstStartShowsTheMainWindow()
{
    m_fixture->context->random.queueValues({0.25f});
    answerQuestion();
    MainWindow* window = StartUp(*m_fixture->context);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!hasShutDown());
    QVERIFY(m_fixture->context->instanceLock->isLocked());

    // The first run records today and shows no message.
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(m_fixture->context->settings.ReadSetting("Duration"),
             QDate::currentDate().toString(Qt::ISODate));
    // r = 0.25 brings the full-brand label to the front.
    QCOMPARE(m_fixture->context->intCoBrandRandomNumber, qint16(2));
    const auto stack =
        window->findChild<QWidget*>("fraFullBrand")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(stack.last()->objectName(), QStringLiteral("lblFullBrand"));
    QTRY_COMPARE(m_fixture->context->question, QStringLiteral("q"));
}

void TestStartUp::secondInstanceIsRefused()
{
    InstanceLock running("qz-kelvarin", m_dir->path());
    QVERIFY(!running.anotherInstanceRunning());

    MessageBox::setNextAnswer(MessageBox::Ok);
    QCOMPARE(StartUp(*m_fixture->context), nullptr);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Application is already running"));
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Icon::Information);
    QCOMPARE(MessageBox::shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(hasShutDown());
    // Nothing else ran: no reminder date stored, no promo draw, no window.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("settings.ini")));
    QCOMPARE(m_fixture->context->intCoBrandRandomNumber, qint16(0));
    QCOMPARE(closeLeftoverWindows(), QStringList());
    QVERIFY(running.isLocked());
}

void TestStartUp::dueReminderComesFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("Yes") << int(MessageBox::Yes) << QStringList({LinkLauncher::downloadPage()});
    QTest::newRow("No") << int(MessageBox::No) << QStringList();
}

void TestStartUp::dueReminderComesFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, opened);

    QVERIFY(m_fixture->context->settings.WriteSetting(
        "Duration", QDate::currentDate().addDays(-15).toString(Qt::ISODate)));
    MessageBox::setNextAnswer(MessageBox::Button(answer));
    MainWindow* window = StartUp(*m_fixture->context);
    QVERIFY(window && window->isVisible());

    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.startsWith("There maybe an update"));
    // The main window came after the answer.
    QCOMPARE(MessageBox::shown().first().windowsOnScreen, QStringList());
    QCOMPARE(m_fixture->openedAddresses(), opened);
    QCOMPARE(m_fixture->context->settings.ReadSetting("Duration"),
             QDate::currentDate().toString(Qt::ISODate));
}

void TestStartUp::unwritableSettingsStillStart()
{
    // A folder where the settings file must go: the store cannot be written, even by root.
    QVERIFY(QDir(m_dir->path()).mkpath("blocked.ini"));
    m_fixture->context->settings = SettingsStore::atFile(m_dir->filePath("blocked.ini"));
    answerQuestion();
    MainWindow* window = StartUp(*m_fixture->context);
    QVERIFY(window && window->isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(m_fixture->context->intCoBrandRandomNumber >= 1 &&
            m_fixture->context->intCoBrandRandomNumber <= 7);
}

void TestStartUp::shutDownClosesEveryWindowOnce()
{
    answerQuestion();
    QPointer<MainWindow> window = StartUp(*m_fixture->context);
    QTRY_COMPARE(m_fixture->context->question, QStringLiteral("q"));

    // Closing the main window hands over to the refer-a-friend window; the program goes on.
    window->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY(!hasShutDown());
    QWidget* referral = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == "frmNagScreen2")
            referral = top;
    QVERIFY(referral);
    QVERIFY(referral->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Its closing calls ShutDown, which closes it again from inside: once is enough.
    QPointer<QWidget> guard(referral);
    referral->close();
    QVERIFY(hasShutDown());
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
