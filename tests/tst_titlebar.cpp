/*
 * Tests that the optional title bar of the fixed-size windows sits above their contents without
 * changing them, and that its buttons act as the window system's would. showWindow turns own title
 * bars on only while one window is built, then resets the setting so later windows are plain. Each
 * test gets a fresh RecordingContext and an Application built on it in init. cleanup shuts the
 * application down, resets MessageBox, closes leftover windows and waits briefly before it
 * destroys them. The content checks grab a window with and without the bar and compare the pixels
 * below the bar.
 */
#include "AppTestHelpers.h"
#include "ui/AboutDialog.h"
#include "ui/FixedSizeWindow.h"
#include "ui/MainWindow.h"
#include "ui/QuestionDialog.h"
#include "ui/ReferFriendWindow.h"
#include "ui/TitleBar.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace TestHelpers;

namespace {

// One of the fixed-size windows, built with or without a title bar of its own, and shown.
QWidget* showWindow(const QString& name, Session& session, bool ownTitleBar)
{
    // The setting is on only around the constructor and goes back to false before show, so only
    // this window gets its own title bar and nothing carries over to later windows or tests.
    FixedSizeWindow::setOwnTitleBars(ownTitleBar);
    QWidget* window = nullptr;
    if (name == QLatin1String("frmMain")) {
        window = new MainWindow(session);
    } else if (name == QLatin1String("frmAbout")) {
        window = new AboutDialog(session);
    } else if (name == QLatin1String("frmNagScreen2")) {
        window = new ReferFriendWindow(session);
    } else {
        // Any other name, such as "frmAtFirst", builds a QuestionDialog.
        window = new QuestionDialog;
    }
    FixedSizeWindow::setOwnTitleBars(false);
    // With WA_DeleteOnClose a close deletes the window, and callers holding a QPointer see it turn
    // null (QTRY_VERIFY(!plain)).
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // A window that is not exposed only gives a warning; callers verify the returned pointer and
    // what it shows themselves.
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s was not shown", qPrintable(name));
    // The main window's question dialog has come and gone.
    if (!QTest::qWaitFor(
            [window] {
                // The wait also ends when the window under test is itself the active modal widget,
                // so a window that is modal does not use up the 5000 ms.
                return !QApplication::activeModalWidget() || QApplication::activeModalWidget() == window;
            },
            5000))
        qWarning("a modal window stayed open over %s", qPrintable(name));
    return window;
}

// Accessible names of the title bar's tool buttons, in findChildren order. The list is empty when
// the window has no TitleBar, as the question-dialog row expects.
QStringList buttonNames(QWidget* window)
{
    QStringList names;
    if (auto* bar = window->findChild<TitleBar*>())
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            names.append(button->accessibleName());
    return names;
}

// The first title-bar tool button with that accessible name, or null when there is no bar or no
// such button; callers QVERIFY it before they click.
QToolButton* titleBarButton(QWidget* window, const QString& accessibleName)
{
    if (auto* bar = window->findChild<TitleBar*>())
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (button->accessibleName() == accessibleName)
                return button;
    return nullptr;
}

// Finds a shown top-level window by objectName, for windows the application opens by itself, such
// as refer-a-friend after the main window closes.
QWidget* visibleWindowNamed(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == name)
            return widget;
    return nullptr;
}

} // namespace

class tst_TitleBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void contentsStayAsTheyAre_data();
    void contentsStayAsTheyAre();
    void messageBoxKeepsItsContents();
    void minimizeOnTheMainWindow();
    void closeOnTheMainWindowLeadsToReferFriend();
    void closeOnReferFriendEndsTheRun();
    void closeOnAboutClosesIt();

private:
    // The Application is built on this fixture's context in init, so cleanup destroys m_app before
    // m_fixture.
    std::unique_ptr<RecordingContext> m_fixture;
    std::unique_ptr<Application> m_app;
};

void tst_TitleBar::initTestCase()
{
    // A text cursor that does not blink: each window looks the same whenever it is grabbed.
    QApplication::setCursorFlashTime(0);
}

void tst_TitleBar::init()
{
    m_fixture = std::make_unique<RecordingContext>();
    m_app = std::make_unique<Application>(*m_fixture->context);
}

void tst_TitleBar::cleanup()
{
    // Order matters: end the application, clear MessageBox's state, close what is still open, then
    // let pending events run (deletions of closed windows among them) before the application and
    // its context go away.
    m_app->shutDown();
    MessageBox::reset();
    closeLeftoverWindows();
    QTest::qWait(50);
    m_app.reset();
    m_fixture.reset();
}

void tst_TitleBar::contentsStayAsTheyAre_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("buttons");
    // What each window's title bar offers: the main window minimize and close, the dialogs
    // close only, the question dialog has no title bar at all.
    QTest::newRow("main window") << "frmMain" << QStringList{"Minimize", "Close"};
    QTest::newRow("about") << "frmAbout" << QStringList{"Close"};
    QTest::newRow("refer a friend") << "frmNagScreen2" << QStringList{"Close"};
    // No buttons means no bar at all, so barHeight is 0 below and the whole grab is compared.
    QTest::newRow("question") << "frmAtFirst" << QStringList{};
}

void tst_TitleBar::contentsStayAsTheyAre()
{
    QFETCH(QString, name);
    QFETCH(QStringList, buttons);

    // The refer-a-friend window draws its text: the same one for both.
    m_fixture->context->random.queueValues({0.1f, 0.1f});
    // The plain window is grabbed, closed and awaited until it is deleted before the titled one is
    // shown, so the two never overlap.
    QPointer<QWidget> plain = showWindow(name, *m_fixture->context, false);
    QVERIFY(plain);
    const QImage plainPixels = plain->grab().toImage();
    QCOMPARE(plain->findChild<TitleBar*>(), nullptr);
    plain->close();
    QTRY_VERIFY(!plain);

    QPointer<QWidget> titled = showWindow(name, *m_fixture->context, true);
    QVERIFY(titled);
    QCOMPARE(buttonNames(titled), buttons);
    // 26 px is the bar height these checks expect from every window that has buttons.
    const int barHeight = buttons.isEmpty() ? 0 : 26;
    // Own title bars make the window frameless in every row, the question dialog's included, even
    // though it shows no bar.
    QCOMPARE(bool(titled->windowFlags() & Qt::FramelessWindowHint), true);
    // For example, a plain grab of W x H requires the titled window to be W x (H + 26), with the
    // width unchanged.
    QCOMPARE(titled->size(), plainPixels.size() + QSize(0, barHeight));
    if (barHeight > 0) {
        auto* bar = titled->findChild<TitleBar*>();
        QCOMPARE(bar->geometry(), QRect(0, 0, titled->width(), barHeight));
        QVERIFY(bar->isVisible());
    }
    // Below the title bar, every pixel as without it.
    const QImage titledPixels = titled->grab().toImage();
    // With a bar this cuts rows 26 to H + 25 out of the titled grab; without one it is the whole
    // grab.
    QCOMPARE(titledPixels.copy(0, barHeight, plainPixels.width(), plainPixels.height()), plainPixels);
}

void tst_TitleBar::messageBoxKeepsItsContents()
{
    // Filled inside the whenModalAppears callback while the box is open, and read only after the
    // box has gone.
    struct Seen
    {
        QImage pixels;
        QStringList buttons;
    };
    // Looks at the message box while it is open, then closes it with its title bar's close
    // button where it has one.
    const auto lookAndClose = [](Seen* seen) {
        return [seen](QWidget* box) {
            seen->pixels = box->grab().toImage();
            seen->buttons = buttonNames(box);
            // The titled box is closed through its own Close button so that button is exercised
            // too; the plain box has no bar, so close() is used.
            if (QToolButton* close = titleBarButton(box, "Close"))
                QTest::mouseClick(close, Qt::LeftButton);
            else
                box->close();
        };
    };
    const QString text = QStringLiteral("Application is already running");
    Seen plain;
    // Each callback is registered before its information() call so that it receives that box.
    whenModalAppears(lookAndClose(&plain));
    MessageBox::information(nullptr, text);
    // The first box must be gone before the second is opened, or the callback could meet the wrong
    // box.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    Seen titled;
    // Own title bars are on for the second box only, and off again straight after the call.
    FixedSizeWindow::setOwnTitleBars(true);
    whenModalAppears(lookAndClose(&titled));
    MessageBox::information(nullptr, text);
    FixedSizeWindow::setOwnTitleBars(false);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(plain.buttons, QStringList());
    QCOMPARE(titled.buttons, QStringList{"Close"});
    // The titled box, like the windows, is the plain one plus the 26 px bar.
    QCOMPARE(titled.pixels.size(), plain.pixels.size() + QSize(0, 26));
    QCOMPARE(titled.pixels.copy(0, 26, plain.pixels.width(), plain.pixels.height()), plain.pixels);
}

void tst_TitleBar::minimizeOnTheMainWindow()
{
    QPointer<QWidget> window = showWindow("frmMain", *m_fixture->context, true);
    QVERIFY(window);
    QToolButton* minimize = titleBarButton(window, "Minimize");
    QVERIFY(minimize);
    // Clicking minimize must not move the keyboard focus away from the window's controls.
    QCOMPARE(minimize->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(minimize, Qt::LeftButton);
    // Minimizing may not take effect at once, so the state is polled; the run must still go on
    // afterwards.
    QTRY_VERIFY(window->windowState() & Qt::WindowMinimized);
    QVERIFY(!m_app->hasEnded());
}

void tst_TitleBar::closeOnTheMainWindowLeadsToReferFriend()
{
    // The main window comes from Application::showMainWindow here, so the title-bar setting is set
    // around that call; an answer for its question dialog is arranged first.
    FixedSizeWindow::setOwnTitleBars(true);
    answerQuestionDialog();
    QPointer<MainWindow> window = m_app->showMainWindow();
    FixedSizeWindow::setOwnTitleBars(false);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The question dialog must be gone before the click, or it would still be the modal window.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
    QToolButton* close = titleBarButton(window, "Close");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    // Closed as by the window system: gone, and the refer-a-friend window comes.
    QTRY_VERIFY(!window);
    QTRY_VERIFY(visibleWindowNamed("frmNagScreen2"));
    QVERIFY(!m_app->hasEnded());
}

void tst_TitleBar::closeOnReferFriendEndsTheRun()
{
    FixedSizeWindow::setOwnTitleBars(true);
    // The setting is on only while this window is built, as in the other tests.
    QPointer<ReferFriendWindow> window = m_app->showReferFriendWindow();
    FixedSizeWindow::setOwnTitleBars(false);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QToolButton* close = titleBarButton(window, "Close");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    // Closing refer-a-friend ends the run; both the end and the window's deletion may come later,
    // so both are polled.
    QTRY_VERIFY(m_app->hasEnded());
    QTRY_VERIFY(!window);
}

void tst_TitleBar::closeOnAboutClosesIt()
{
    QPointer<QWidget> about = showWindow("frmAbout", *m_fixture->context, true);
    QVERIFY(about);
    QToolButton* close = titleBarButton(about, "Close");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!about);
    // Closing About deletes it but leaves the application running.
    QVERIFY(!m_app->hasEnded());
}

QTEST_MAIN(tst_TitleBar)
#include "tst_titlebar.moc"
