/*
 * Tests the refer-a-friend window through the Application that opens it, on a fresh
 * RecordingContext per row that supplies queued random values and records the referral fields and
 * the addresses opened. openWindow queues those values, asks the application to show the window
 * and waits for it to become active; child then finds its controls by object name. Helpers set and
 * read box texts, move the focus by Tab or by reason, paste through the clipboard and read back
 * the messages MessageBox recorded. Rows cover layout and fixed texts, the text chosen by the
 * random draw, the placeholders of the four boxes, the space rule for e-mail boxes, Submit's
 * checks and the address it opens, keyboard paths, accessibility, translation and shutting down on
 * close.
 */
#include "AppTestHelpers.h"
#include "shell/ReferralRequest.h"
#include "shell/SiteConfig.h"
#include "shell/SpaceTrim.h"
#include "ui/Accessibility.h"
#include "ui/ReferFriendWindow.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QUrlQuery>
#include <QtTest>

using namespace TestHelpers;
using namespace Qt::StringLiterals;

namespace {

// Anything that is not a line edit, including a null widget from child(), reads as an empty string
// instead of crashing.
QString textOf(QWidget* box)
{
    auto* line = qobject_cast<QLineEdit*>(box);
    return line ? line->text() : QString();
}

// Does nothing for anything that is not a QLineEdit, a null pointer included.
void setTextOf(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
}

// The texts of every message recorded so far, in the order shown, for comparing with a row's
// expected list.
QStringList shownTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        texts.append(shown.text);
    return texts;
}

// Presses Tab on whatever has the focus, the given number of times.
void pressTab(int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

QString focusName()
{
    // Empty when nothing has the focus, so a lost focus fails a comparison instead of
    // dereferencing null.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Gives a box the focus as Tab would, and lets what the focus started run to its end: a box
// empties its placeholder once its focus has been reported.
void focusBox(QWidget* box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    box->setFocus(reason);
    // Without this the caller would still read the placeholder.
    QCoreApplication::sendPostedEvents();
}

// Puts the text on the clipboard and pastes it with Ctrl+V into the box, as the keys reach it.
void paste(QWidget* box, const QString& text)
{
    // The clipboard is shared, so each paste sets its own text immediately before Ctrl+V.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The most one argument to execve may hold, its closing NUL included (Linux MAX_ARG_STRLEN).
constexpr int MaxArgumentBytes = 131072;

} // namespace

// Per row, init builds the context and application and cleanup takes them down; the window is
// reached only through m_window and child().
class tst_ReferFriendWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowLook();
    void layout_data();
    void layout();
    void supportTextFollowsTheDraw_data();
    void supportTextFollowsTheDraw();
    void fixedTexts();
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();
    void focusStartsOnExitAndTabFollowsTheForm();
    void placeholders_data();
    void placeholders();
    void placeholderGoesAfterTheFocusIsReported();
    void referralCarriesTheFixedMessage();
    void focusLeavingForAMenuKeepsTheBox();
    void firstClickIntoAnInactiveWindowEmptiesTheBox();
    void typedSpaceIsRefused_data();
    void typedSpaceIsRefused();
    void pastedSpaceIsAccepted();
    void submitSends_data();
    void submitSends();
    void submitRefuses_data();
    void submitRefuses();
    void submitByAccessKey();
    void submitByKeyboardAlone();
    void enterAndEscapeDoNothing();
    void buttonsPressedByKeys_data();
    void buttonsPressedByKeys();
    void altKeysAreNotTyped_data();
    void altKeysAreNotTyped();
    void boxesHoldAtMost2000Characters_data();
    void boxesHoldAtMost2000Characters();
    void fullBoxesMakeAnAddressTheBrowserCanTake();
    void forumButtonOpensThePageOnce();
    void productFamilyLink();
    void productFamilyLinkByKeyboard_data();
    void productFamilyLinkByKeyboard();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void accessibleActions();
    void everyTextIsTranslatable();
    void everyWayOfClosingShutsDown_data();
    void everyWayOfClosingShutsDown();

private:
    // Fills the four boxes, clicks Submit, and checks the messages, the stored referral fields and
    // that the window stays; shared by submitSends and submitRefuses.
    void pressSubmit(const QStringList& texts, const QStringList& stored, const QStringList& messages);
    // The draws go onto the context's random source before the window is shown, so the window's
    // first draws get them.
    ReferFriendWindow* openWindow(const QList<float>& draws = {});
    // Finds the named child of the open window and warns rather than fails when it is missing,
    // since it returns a value and QVERIFY can only be used in a function returning nothing.
    template <typename T = QWidget> T* child(const char* name)
    {
        T* widget = m_window ? m_window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        if (!widget)
            qWarning("no control %s", name);
        return widget;
    }

    // Owns the recording context for one row; m_app is built on its context, so cleanup destroys
    // m_app first.
    std::unique_ptr<RecordingContext> m_fixture;
    std::unique_ptr<Application> m_app;
    // QPointer turns null once the window has deleted itself, which cleanup and
    // everyWayOfClosingShutsDown check.
    QPointer<ReferFriendWindow> m_window;
};

void tst_ReferFriendWindow::initTestCase()
{
    // Installed once for all rows, before any window is built.
    Accessibility::installAccessibleFactories();
}

void tst_ReferFriendWindow::init()
{
    // Message boxes in these rows are answered Ok without a user, unless a row calls
    // MessageBox::reset to get real ones.
    MessageBox::setNextAnswer(MessageBox::Ok);
    m_fixture = std::make_unique<RecordingContext>();
    m_app = std::make_unique<Application>(*m_fixture->context);
}

void tst_ReferFriendWindow::cleanup()
{
    // Collected before the window is closed, so anything else still open here is a leak.
    QStringList left = closeLeftoverWindows();
    left.removeAll(QStringLiteral("frmNagScreen2")); // the tests that end it check so themselves
    if (m_window)
        m_window->close();
    // A window closed with WA_DeleteOnClose is deleted through deleteLater; delivering deferred
    // deletes now makes that happen before the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window); // it deletes itself on closing
    // Taken down in reverse of init: the application goes before the context it was built on.
    MessageBox::reset();
    m_app.reset();
    m_fixture.reset();
    // Compared last so that a leaked window still lets the row's teardown finish before it fails.
    QCOMPARE(left, QStringList());
}

ReferFriendWindow* tst_ReferFriendWindow::openWindow(const QList<float>& draws)
{
    // Queued before showing, because the window draws while it is being created.
    m_fixture->context->random.queueValues(draws);
    m_window = m_app->showReferFriendWindow();
    m_window->activateWindow();
    // A warning rather than a failure, since this returns a pointer; a later check in the row
    // fails instead.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("window not active");
    return m_window;
}

void tst_ReferFriendWindow::windowLook()
{
    openWindow();
    QCOMPARE(m_window->objectName(), QStringLiteral("frmNagScreen2"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("QZ Kelvarin v1.0"));
    QCOMPARE(m_window->size(), QSize(741, 315));
    // Equal minimum and maximum sizes fix the window at 741 by 315, so it cannot be resized.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    // Stays on top with a close button but no minimize or maximize button; it is modeless, white
    // and deletes itself on closing.
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!m_window->isModal());
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(Qt::white));

    // Centred up to the width of the window frame, which is not known before showing.
    const QRect available = m_window->screen()->availableGeometry();
    // The client area's centre is compared with the screen's available centre; the frame's extra
    // width and height bound the allowed error, never less than one pixel.
    const QPoint offset = m_window->geometry().center() - available.center();
    const QSize border = m_window->frameGeometry().size() - m_window->size();
    QVERIFY2(qAbs(offset.x()) <= qMax(1, border.width()) && qAbs(offset.y()) <= qMax(1, border.height()),
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

// Each geometry is relative to its named container: txtName at (6, 24) in Frame2, itself at (8,
// 216), sits at (14, 240) in the window.
void tst_ReferFriendWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Picture1") << "Picture1"
                              << "frmNagScreen2" << QRect(24, 14, 32, 32);
    QTest::newRow("Label2") << "Label2"
                            << "frmNagScreen2" << QRect(8, 56, 465, 73);
    QTest::newRow("Check1") << "Check1"
                            << "frmNagScreen2" << QRect(2, 136, 479, 37);
    QTest::newRow("cmdClose") << "cmdClose"
                              << "frmNagScreen2" << QRect(400, 184, 83, 25);
    QTest::newRow("Frame2") << "Frame2"
                            << "frmNagScreen2" << QRect(8, 216, 471, 97);
    QTest::newRow("txtName") << "txtName"
                             << "Frame2" << QRect(6, 24, 225, 19);
    QTest::newRow("txtEmail") << "txtEmail"
                              << "Frame2" << QRect(240, 24, 225, 19);
    QTest::newRow("txtFriendName") << "txtFriendName"
                                   << "Frame2" << QRect(6, 48, 225, 19);
    QTest::newRow("txtFriendEmail") << "txtFriendEmail"
                                    << "Frame2" << QRect(240, 48, 225, 19);
    QTest::newRow("cmdSubmit") << "cmdSubmit"
                               << "Frame2" << QRect(128, 72, 225, 19);
    QTest::newRow("Frame6") << "Frame6"
                            << "frmNagScreen2" << QRect(488, 8, 249, 305);
    QTest::newRow("Label3") << "Label3"
                            << "Frame6" << QRect(8, 24, 233, 257);
}

void tst_ReferFriendWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, geometry);

    openWindow();
    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    // The parent is checked first, so a right rectangle in the wrong container still fails.
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), geometry);
}

void tst_ReferFriendWindow::supportTextFollowsTheDraw_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<QString>("text");

    // Each text names the forum domain from SiteConfig, so the expected texts follow whatever it
    // returns.
    const QString forum = SiteConfig::forumDomainName();
    const QString text0 =
        "Dunmere Softwares, such as this can be created and maintained only with your support. "
        "The best way to support Orlavane is to visit " +
        forum + " regularly and take part in the discussions and other activities on the board.";
    const QString text1 =
        "Visit " + forum + " regularly. Support " + forum +
        " by taking part in the discussions and other activities. These softwares cannot be "
        "supported and maintained, without you regularly visiting " +
        forum;
    const QString text2 = forum + " is a FREE online discussion forum for all things mystic. To help " +
                          forum + " develop and maintain this software visit Orlavane regularly.";
    const QString text3 =
        forum + " needs your help. All you need to do is visit " + forum +
        " regularly and take part in the various discussions and activites to help us maintain "
        "and develop more Dunmere Softwares.";

    QTest::newRow("r = 0") << 0.0f << text0;
    // std::nextafter gives the largest float below 0.25, so this row catches a band edge misplaced
    // by one step.
    QTest::newRow("r just below 0.25") << std::nextafter(0.25f, 0.0f) << text0;
    QTest::newRow("r = 0.25") << 0.25f << text1;
    QTest::newRow("r = 0.5") << 0.5f << text2;
    QTest::newRow("r = 0.75") << 0.75f << text3;
    QTest::newRow("r = 0.99") << 0.99f << text3;
    QTest::newRow("r just below 1") << std::nextafter(1.0f, 0.0f) << text3;
}

void tst_ReferFriendWindow::supportTextFollowsTheDraw()
{
    QFETCH(float, r);
    QFETCH(QString, text);

    // The queued value is the one drawn after the window reseeds the generator.
    openWindow({r, 0.0f});
    QCOMPARE(child<QLabel>("Label2")->text(), text);
}

void tst_ReferFriendWindow::fixedTexts()
{
    openWindow();
    QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("QZ Kelvarin v1.0"));
    QCOMPARE(child<QPushButton>("Check1")->text(),
             "Click Here To Visit " + SiteConfig::forumHostName() + " Now");
    // The ampersand marks the access key: Alt+X for Exit and Alt+N for Submit, which other rows
    // press.
    QCOMPARE(child<QPushButton>("cmdClose")->text(), QStringLiteral("E&xit"));
    QCOMPARE(child<QPushButton>("cmdSubmit")->text(), QStringLiteral("Refer A Friend &Now"));
    QCOMPARE(child<QGroupBox>("Frame2")->title(), QStringLiteral("Refer A Friend"));
    QCOMPARE(child<QGroupBox>("Frame6")->title(), QStringLiteral("Download Dunmere Softwares"));
    QCOMPARE(child<QLabel>("lblGoToHome")->text(), QStringLiteral("Click Here To Visit Dunmere Softwares"));
    // Before any focus the boxes hold their placeholders as real text, which textOf reads with
    // QLineEdit::text.
    QCOMPARE(textOf(child("txtName")), QStringLiteral("Your Name"));
    QCOMPARE(textOf(child("txtEmail")), QStringLiteral("Your Email Address"));
    QCOMPARE(textOf(child("txtFriendName")), QStringLiteral("Friend's Name"));
    QCOMPARE(textOf(child("txtFriendEmail")), QStringLiteral("Friend's Email Address"));

    const QString label3 = child<QLabel>("Label3")->text();
    QVERIFY(
        label3.startsWith("If you have enjoyed this software you will surely be interested in our other"));
    QVERIFY(label3.contains(QStringLiteral("become the world\u2019s largest resource")));
    // The 61 spaces inside the long text are kept as written.
    QVERIFY(label3.contains("depending on their interests." + QString(61, u' ') + "All the programs in the"));
    // It ends in exactly one space: the next check fails on a second one.
    QVERIFY(label3.endsWith("share your experience with your friends and family. "));
    QVERIFY(!label3.endsWith("  "));
}

void tst_ReferFriendWindow::textsFitTheirBoxes_data()
{
    QTest::addColumn<float>("r");
    QTest::newRow("support text 0") << 0.0f;
    QTest::newRow("support text 1") << 0.25f;
    QTest::newRow("support text 2") << 0.5f;
    QTest::newRow("support text 3") << 0.75f;
}

void tst_ReferFriendWindow::textsFitTheirBoxes()
{
    QFETCH(float, r);
    // One value is queued, enough for the draw that picks Label2's text.
    openWindow({r});

    // Every fit below is known for the font this machine gives for Verdana and MS Sans Serif,
    // DejaVu Sans on Debian; another substitute must fail here rather than fit by luck.
    for (const char* name : {"Label1", "Label2", "Label3", "lblGoToHome", "Check1", "cmdClose", "cmdSubmit"})
        QVERIFY2(QFontInfo(child(name)->font()).family() == QStringLiteral("DejaVu Sans"),
                 qPrintable(
                     QStringLiteral("%1 is drawn in %2").arg(name, QFontInfo(child(name)->font()).family())));
    // Wrapping labels must need no more height than they have at their width.
    for (const char* name : {"Label2", "Label3"}) {
        auto* label = child<QLabel>(name);
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
    }
    auto* link = child<QLabel>("lblGoToHome");
    // The link must end inside its parent on both axes.
    QVERIFY(link->x() + link->width() <= link->parentWidget()->width());
    QVERIFY(link->y() + link->height() <= link->parentWidget()->height());
    // The title label must end before the right-hand panel begins.
    QVERIFY(child("Label1")->geometry().right() < child("Frame6")->x());
    for (const char* name : {"Check1", "cmdClose", "cmdSubmit"}) {
        auto* button = child<QPushButton>(name);
        // The ampersand is not drawn, so it is removed before the text is measured.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) < button->width(),
                 name);
    }
}

void tst_ReferFriendWindow::focusStartsOnExitAndTabFollowsTheForm()
{
    openWindow();
    // The focus starts on Exit.
    QCOMPARE(QApplication::focusWidget(), child("cmdClose"));

    // The link comes after the controls whose order is fixed, then the round begins again.
    QStringList visited;
    // Eight Tabs go round every stop and back to Exit, so the list also proves there are eight
    // stops.
    for (int i = 0; i < 8; ++i) {
        pressTab(1);
        visited.append(focusName());
    }
    QCOMPARE(visited, (QStringList{"Check1", "txtName", "cmdSubmit", "txtEmail", "txtFriendEmail",
                                   "txtFriendName", "lblGoToHome", "cmdClose"}));
}

void tst_ReferFriendWindow::placeholders_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("afterFocusIn");
    QTest::addColumn<QString>("afterFocusOut"); // after focus in, then out

    // The placeholder empties and comes back
    QTest::newRow("txtName") << "txtName"
                             << "Your Name"
                             << ""
                             << "Your Name";
    QTest::newRow("txtEmail") << "txtEmail"
                              << "Your Email Address"
                              << ""
                              << "Your Email Address";
    QTest::newRow("txtFriendName") << "txtFriendName"
                                   << "Friend's Name"
                                   << ""
                                   << "Friend's Name";
    QTest::newRow("txtFriendEmail") << "txtFriendEmail"
                                    << "Friend's Email Address"
                                    << ""
                                    << "Friend's Email Address";
    // Spaces around the placeholder still count as the placeholder: the box empties, and on
    // leaving gets the placeholder back without them.
    QTest::newRow("placeholder between spaces") << "txtName"
                                                << "  Your Name "
                                                << ""
                                                << "Your Name";
    // Anything else stays
    QTest::newRow("placeholder in other case") << "txtFriendName"
                                               << "friend's name"
                                               << "friend's name"
                                               << "friend's name";
    // Text other than the placeholder stays as it is on entering and leaving, whether it is the
    // placeholder in another case, which shows the match is case-sensitive, or a name with spaces
    // around it.
    QTest::newRow("typed text with spaces") << "txtName"
                                            << " Ann "
                                            << " Ann "
                                            << " Ann ";
    // Blank is put back to the placeholder on leaving
    QTest::newRow("blank name") << "txtName"
                                << "   "
                                << "   "
                                << "Your Name";
    // An empty or blank box is kept as it is on entering and gets its placeholder back on leaving:
    // three spaces become "Your Name".
    QTest::newRow("empty e-mail") << "txtEmail"
                                  << ""
                                  << ""
                                  << "Your Email Address";
}

void tst_ReferFriendWindow::placeholders()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, afterFocusIn);
    QFETCH(QString, afterFocusOut);

    openWindow();
    QWidget* widget = child(box.toLatin1().constData());
    // Set before the focus arrives, so the box is entered with the row's text in it.
    setTextOf(widget, text);

    focusBox(widget);
    QCOMPARE(QApplication::focusWidget(), widget);
    QCOMPARE(textOf(widget), afterFocusIn);

    // The focus leaves by mouse to Exit; the text must be restored or kept without any message.
    child("cmdClose")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(textOf(widget), afterFocusOut);
    QVERIFY(MessageBox::shown().isEmpty());
}

void tst_ReferFriendWindow::placeholderGoesAfterTheFocusIsReported()
{
    // Qt reports a focus to screen readers once the box has handled its focus-in. A box that
    // emptied itself inside its focus-in was heard changing text before it was heard taking
    // the focus, and Orca then said nothing of it. The box keeps its text until that report
    // is out, and is emptied before it is drawn again (the event loop's next round).
    openWindow();
    auto* name = child<QLineEdit>("txtName");
    // Taken by Tab but with no posted events run yet, so the placeholder is still there.
    name->setFocus(Qt::TabFocusReason);
    QCOMPARE(name->text(), QStringLiteral("Your Name"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(name->text(), QString());

    // Tabbed past before that round: the box keeps its placeholder and the next one empties.
    auto* email = child<QLineEdit>("txtEmail");
    auto* friendEmail = child<QLineEdit>("txtFriendEmail");
    // Two focus changes before one round of posted events: only the box that holds the focus then
    // is emptied, and the one passed over keeps its placeholder.
    email->setFocus(Qt::TabFocusReason);
    friendEmail->setFocus(Qt::TabFocusReason);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(email->text(), QStringLiteral("Your Email Address"));
    QCOMPARE(friendEmail->text(), QString());
    // The name box, left while empty, has its placeholder back.
    QCOMPARE(name->text(), QStringLiteral("Your Name"));
}

void tst_ReferFriendWindow::referralCarriesTheFixedMessage()
{
    // The form has no box for the message: every referral carries the hint and a line break.
    openWindow();
    // Its panel holds the four boxes and Submit; a screen reader meets no fifth box.
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(child("Frame2"));
    QStringList held;
    // Each accessible child must name the panel as its parent and sit at the index it is listed
    // at, so a reader walking the tree sees a consistent panel.
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface* control = panel->child(i);
        QCOMPARE(control->parent(), panel);
        QCOMPARE(panel->indexOfChild(control), i);
        held.append(control->object()->objectName());
    }
    // Sorted so that only which controls are held is compared, not their order.
    held.sort();
    QCOMPARE(held, (QStringList{"cmdSubmit", "txtEmail", "txtFriendEmail", "txtFriendName", "txtName"}));

    setTextOf(child("txtName"), QStringLiteral("Ann"));
    setTextOf(child("txtEmail"), QStringLiteral("ann@mail.example"));
    setTextOf(child("txtFriendName"), QStringLiteral("Bob"));
    setTextOf(child("txtFriendEmail"), QStringLiteral("bob@mail.example"));
    QTest::mouseClick(child("cmdSubmit"), Qt::LeftButton);
    // The stored message is fixed, carriage return and line feed included, whatever the boxes
    // hold.
    QCOMPARE(m_fixture->context->referral.message, QStringLiteral("Your Message\r\n"));
}

void tst_ReferFriendWindow::focusLeavingForAMenuKeepsTheBox()
{
    // Right-clicking an emptied box for its Paste menu must not fill in the placeholder.
    openWindow();
    auto* name = child<QLineEdit>("txtName");
    focusBox(name);
    QCOMPARE(name->text(), QString());

    // A focus-out for a popup, as when a context menu opens, must leave the emptied box empty.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(name, &out);
    QCOMPARE(name->text(), QString());
    // The menu closes and gives the focus back to the same box: still empty, still the user's.
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(name, &back);
    QCOMPARE(name->text(), QString());
}

void tst_ReferFriendWindow::firstClickIntoAnInactiveWindowEmptiesTheBox()
{
    // A click into a box while another window is active: the box gets the focus only as
    // the window becomes active, and must still give up its placeholder.
    openWindow();
    auto* friendName = child<QLineEdit>("txtFriendName");
    QCOMPARE(friendName->text(), QStringLiteral("Friend's Name"));
    // Sent by hand with the active-window reason, the way the box gets the focus when the same
    // click activates the window.
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(friendName, &in);
    // The emptying runs from posted events, so they are delivered before reading.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(friendName->text(), QString());
}

void tst_ReferFriendWindow::typedSpaceIsRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");

    // Each typed space in an e-mail box is dropped and reported: "ann @mail" leaves "ann@mail" and
    // one message.
    QTest::newRow("space in txtEmail") << "txtEmail"
                                       << "ann @mail"
                                       << "ann@mail" << QStringList{"Email Address Cannot Contain Space"};
    // Two spaces, two messages, and only "bob" is left.
    QTest::newRow("two spaces in txtFriendEmail")
        << "txtFriendEmail"
        << " bob "
        << "bob" << QStringList(2, "Email Address Cannot Contain Space");
    // The name boxes take spaces
    QTest::newRow("space in txtName") << "txtName"
                                      << "Ann Lee"
                                      << "Ann Lee" << QStringList();
    QTest::newRow("space in txtFriendName") << "txtFriendName"
                                            << "Bob Ray"
                                            << "Bob Ray" << QStringList();
}

void tst_ReferFriendWindow::typedSpaceIsRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);

    openWindow();
    auto* edit = child<QLineEdit>(box.toLatin1().constData());
    // Entered first, so the placeholder is gone before the keys are typed.
    focusBox(edit);
    QTest::keyClicks(edit, keys);

    QCOMPARE(edit->text(), text);
    QCOMPARE(shownTexts(), messages);
    for (const MessageBox::Shown& shown : MessageBox::shown())
        QCOMPARE(shown.icon, MessageBox::Icon::Critical);
    // Each message leaves the focus in the box, so typing can go on.
    QCOMPARE(QApplication::focusWidget(), edit);
}

void tst_ReferFriendWindow::pastedSpaceIsAccepted()
{
    openWindow();
    auto* email = child<QLineEdit>("txtEmail");
    email->setFocus(Qt::TabFocusReason);
    // Pasted text is not filtered: the spaces inside and around it stay and no message appears,
    // unlike typed spaces.
    QGuiApplication::clipboard()->setText(QStringLiteral(" ann lee@mail.example "));
    QTest::keyClick(email, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(email->text(), QStringLiteral(" ann lee@mail.example "));
    QVERIFY(MessageBox::shown().isEmpty());
}

namespace {

// Shared by submitSends_data and submitRefuses_data, so both feed pressSubmit the same three
// columns.
void addSubmitColumns()
{
    QTest::addColumn<QStringList>("texts");  // txtName, txtEmail, txtFriendName, txtFriendEmail
    QTest::addColumn<QStringList>("stored"); // the referral fields afterwards, the message third
    QTest::addColumn<QStringList>("messages");
}

// The fixed message every referral stores; it is also expected as taf3 in the opened address.
const QString Message = QStringLiteral("Your Message\r\n");

// The fields a press stores: the boxes' texts trimmed of spaces, with the fixed message.
QStringList fieldsOf(const QStringList& texts)
{
    QStringList fields;
    for (const QString& text : texts)
        fields.append(trimmedOfSpaces(text));
    fields.insert(2, Message);
    return fields;
}

// The expected fields are always derived from the texts, so a row lists only what it types and
// which messages it expects.
void addSubmitRow(const char* row, const QStringList& texts, const QStringList& messages)
{
    QTest::newRow(row) << texts << fieldsOf(texts) << messages;
}

} // namespace

void tst_ReferFriendWindow::submitSends_data()
{
    addSubmitColumns();
    addSubmitRow("plain", {"Ann", "ann@mail.example", "Bob", "bob@mail.example"}, {});
    // Addresses that differ only in case count as distinct.
    addSubmitRow("addresses differing in case", {"Ann", "ann@mail.example", "Bob", "Ann@mail.example"}, {});
    // A dot before the at sign satisfies the dot check.
    addSubmitRow("dot before the at sign", {"Ann", "ann.lee@localhost", "Bob", "bob@mail.example"}, {});
    addSubmitRow("surrounding spaces", {"  Ann ", " ann@mail.example", "Bob", "bob@mail.example  "}, {});
}

void tst_ReferFriendWindow::submitSends()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, messages);

    pressSubmit(texts, stored, messages);
    // A sent referral opens exactly one address.
    QCOMPARE(m_fixture->opened->size(), 1);
    const QUrlQuery query(m_fixture->opened->first());
    QStringList sent;
    // taf1 to taf5 carry the five fields in stored order, fully decoded so that percent escapes do
    // not affect the comparison.
    for (const char* key : {"taf1", "taf2", "taf3", "taf4", "taf5"})
        sent.append(query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded));
    QCOMPARE(sent, stored);
}

void tst_ReferFriendWindow::submitRefuses_data()
{
    addSubmitColumns();
    const QStringList distinct{"Please Enter Distinct Email Addresses"};
    // The untouched form is refused with this message: its two e-mail placeholders differ, so the
    // distinctness check passes, and neither holds an at sign.
    const QStringList proper{"Please Enter Proper Email Address"};

    // The window's own checks, in their order
    addSubmitRow("untouched form",
                 {"Your Name", "Your Email Address", "Friend's Name", "Friend's Email Address"}, proper);
    addSubmitRow("same address twice", {"Ann", "ann@mail.example", "Bob", "ann@mail.example"}, distinct);
    // Trimmed of spaces before comparing, these count as the same address.
    addSubmitRow("same address apart from spaces", {"Ann", " ann@mail.example", "Bob", "ann@mail.example  "},
                 distinct);
    // Both blank trim to two empty strings, which are equal, so distinctness is checked before the
    // at sign and the dot.
    addSubmitRow("both e-mail boxes blank", {"Ann", "", "Bob", "  "}, distinct);
    addSubmitRow("no at sign in txtEmail", {"Ann", "ann.mail.example", "Bob", "bob@mail.example"}, proper);
    addSubmitRow("no at sign in txtFriendEmail", {"Ann", "ann@mail.example", "Bob", "bob.mail.example"},
                 proper);
    // Without any dot the address is refused even with an at sign.
    addSubmitRow("no dot in txtEmail", {"Ann", "ann@mail", "Bob", "bob@mail.example"}, proper);
    addSubmitRow("no dot in txtFriendEmail", {"Ann", "ann@mail.example", "Bob", "bob@mail"}, proper);
    // Then the request's checks of the fields
    addSubmitRow("name placeholder", {"Your Name", "ann@mail.example", "Bob", "bob@mail.example"},
                 {"Please Enter Your Name"});
    // Name checks come only after both addresses pass: a placeholder sender name and a blank
    // friend's name each get their own message.
    addSubmitRow("friend name blank", {"Ann", "ann@mail.example", "   ", "bob@mail.example"},
                 {"Please Enter Your Friend's Name"});
}

void tst_ReferFriendWindow::submitRefuses()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, messages);

    pressSubmit(texts, stored, messages);
    // No address is opened on any refusal.
    QVERIFY(m_fixture->opened->isEmpty());
}

void tst_ReferFriendWindow::pressSubmit(const QStringList& texts, const QStringList& stored,
                                        const QStringList& messages)
{
    openWindow();
    const char* boxes[] = {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"};
    // Text is set directly, so no focus passes through the boxes and no placeholder handling runs.
    for (int i = 0; i < 4; ++i)
        setTextOf(child(boxes[i]), texts[i]);

    QTest::mouseClick(child("cmdSubmit"), Qt::LeftButton);

    QCOMPARE(shownTexts(), messages);
    for (const MessageBox::Shown& shown : MessageBox::shown())
        QCOMPARE(shown.icon, MessageBox::Icon::Critical);
    // The fields hold this press's trimmed texts, whatever the checks found.
    const ReferralFields& fields = m_fixture->context->referral;
    QCOMPARE((QStringList{fields.senderName, fields.senderEmail, fields.message, fields.friendName,
                          fields.friendEmail}),
             stored);
    // The boxes keep what the user typed, and the window stays.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(textOf(child(boxes[i])), texts[i]);
    QVERIFY(m_window && m_window->isVisible());
    // Neither a refusal nor a sent referral ends the application.
    QVERIFY(!m_app->hasEnded());
}

void tst_ReferFriendWindow::submitByAccessKey()
{
    // Untouched form: the e-mail placeholders differ, but hold no "@".
    openWindow();
    // Sent to the window, not to a box, and still reaching Submit through its access key.
    QTest::keyClick(m_window, Qt::Key_N, Qt::AltModifier);
    // An access key presses its button with a short animation.
    QTRY_COMPARE(shownTexts(), QStringList{"Please Enter Proper Email Address"});
    QVERIFY(m_fixture->opened->isEmpty());
}

void tst_ReferFriendWindow::submitByKeyboardAlone()
{
    openWindow();
    // Exit, the forum button, then the name box.
    pressTab(2);
    // From Exit, two Tabs pass the forum button and land in txtName.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
    pressTab(2); // past Submit to txtEmail
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ann@mail.example"));
    // From txtEmail one Tab reaches txtFriendEmail, which takes the friend's address before the
    // friend's name.
    pressTab(1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bob@mail.example"));
    pressTab(1);
    QCOMPARE(focusName(), QStringLiteral("txtFriendName"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bob"));
    // Shift+Tab three times walks back from txtFriendName through txtFriendEmail and txtEmail to
    // cmdSubmit.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("cmdSubmit"));
    // Return on the focused Submit presses it: no message, one address opened, and the window
    // stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(m_fixture->opened->size(), 1);
    const QUrlQuery query(m_fixture->opened->first());
    QStringList sent;
    for (const char* key : {"taf1", "taf2", "taf3", "taf4", "taf5"})
        sent.append(query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded));
    QCOMPARE(sent, (QStringList{"Ann", "ann@mail.example", Message, "Bob", "bob@mail.example"}));
    QVERIFY(m_window->isVisible());
}

void tst_ReferFriendWindow::enterAndEscapeDoNothing()
{
    // Real message boxes: a Submit by Enter would open one, which is reported and closed.
    MessageBox::reset();
    // MessageBox was reset just before, so a Submit that fired here would open a real modal that
    // modalsOpenedWithin catches.
    openWindow();
    // Each box gets Return, keypad Enter and Escape inside one 100 ms watch; any modal opened, as
    // a Submit on the untouched form would open one, fails the row.
    for (const char* name : {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"}) {
        QWidget* box = child(name);
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(modalsOpenedWithin(100,
                                    [box] {
                                        QTest::keyClick(box, Qt::Key_Return);
                                        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
                                        QTest::keyClick(box, Qt::Key_Escape);
                                    }),
                 QString());
    }
    // Escape sent to the window itself must not close it either.
    QCOMPARE(modalsOpenedWithin(100, [this] { QTest::keyClick(m_window, Qt::Key_Escape); }), QString());
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY(!m_app->hasEnded());
    QVERIFY(m_fixture->opened->isEmpty());
    // No button is default or auto-default, so Return in a box has no button to press.
    for (const char* name : {"Check1", "cmdClose", "cmdSubmit"}) {
        QVERIFY(!child<QPushButton>(name)->isDefault());
        QVERIFY(!child<QPushButton>(name)->autoDefault());
    }
}

void tst_ReferFriendWindow::buttonsPressedByKeys_data()
{
    // Counted from Exit: 0 stays on Exit, 1 reaches the forum button, and 3 passes the forum
    // button and txtName to reach Submit.
    QTest::addColumn<int>("tabs"); // from Exit, where the focus starts
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("shutDown");

    const QStringList forum{LinkLauncher::forumHomePage()};
    const QStringList proper{"Please Enter Proper Email Address"}; // the untouched form
    // Exit ends the application by Return or by Space.
    QTest::newRow("Exit, Enter") << 0 << "cmdClose" << int(Qt::Key_Return) << int(Qt::NoModifier)
                                 << QStringList() << QStringList() << true;
    QTest::newRow("Exit, Space") << 0 << "cmdClose" << int(Qt::Key_Space) << int(Qt::NoModifier)
                                 << QStringList() << QStringList() << true;
    QTest::newRow("forum button, Enter, opens once")
        << 1 << "Check1" << int(Qt::Key_Return) << int(Qt::NoModifier) << forum << QStringList() << false;
    QTest::newRow("forum button, keypad Enter")
        << 1 << "Check1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << forum << QStringList() << false;
    QTest::newRow("forum button, Space, opens once")
        << 1 << "Check1" << int(Qt::Key_Space) << int(Qt::NoModifier) << forum << QStringList() << false;
    // Submit on the untouched form refuses with the proper-address message.
    QTest::newRow("Submit, Enter") << 3 << "cmdSubmit" << int(Qt::Key_Return) << int(Qt::NoModifier)
                                   << QStringList() << proper << false;
    QTest::newRow("Submit, Space") << 3 << "cmdSubmit" << int(Qt::Key_Space) << int(Qt::NoModifier)
                                   << QStringList() << proper << false;
}

void tst_ReferFriendWindow::buttonsPressedByKeys()
{
    QFETCH(int, tabs);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, messages);
    QFETCH(bool, shutDown);

    openWindow();
    pressTab(tabs);
    QCOMPARE(focusName(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(m_fixture->openedAddresses(), opened);
    QCOMPARE(shownTexts(), messages);
    QCOMPARE(m_app->hasEnded(), shutDown);
    if (!shutDown) {
        QVERIFY(m_window->isVisible());
        QVERIFY(!child<QPushButton>(button.toLatin1().constData())->isDown()); // sprung back up
    }
}

void tst_ReferFriendWindow::altKeysAreNotTyped_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<char>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text"); // after typing "ann" and the key
    QTest::addColumn<QStringList>("messages");

    // No access key takes these letters: nothing is typed
    QTest::newRow("Alt+H in txtName") << "txtName" << 'h' << int(Qt::AltModifier) << "ann" << QStringList();
    QTest::newRow("Alt+D in txtEmail") << "txtEmail" << 'd' << int(Qt::AltModifier) << "ann" << QStringList();
    QTest::newRow("Meta+H in txtFriendName")
        << "txtFriendName" << 'h' << int(Qt::MetaModifier) << "ann" << QStringList();
    // Alt+Space types no space, so there is none to refuse
    QTest::newRow("Alt+Space in txtFriendEmail")
        << "txtFriendEmail" << ' ' << int(Qt::AltModifier) << "ann" << QStringList();
    // AltGr is no Alt on X11: its character is typed
    QTest::newRow("AltGr+Q gives @ in txtEmail")
        << "txtEmail" << '@' << int(Qt::GroupSwitchModifier) << "ann@" << QStringList();
    // An access key still presses its button from inside a box
    QTest::newRow("Alt+N submits from txtName") << "txtName" << 'n' << int(Qt::AltModifier) << "ann"
                                                << QStringList{"Please Enter Proper Email Address"};
}

void tst_ReferFriendWindow::altKeysAreNotTyped()
{
    QFETCH(QString, box);
    QFETCH(char, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);

    openWindow();
    QWidget* widget = child(box.toLatin1().constData());
    // Emptied first, so the text starts from "ann" and not from the placeholder.
    setTextOf(widget, QString());
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(widget, QStringLiteral("ann"));
    QTest::keyClick(widget, key, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(textOf(widget), text);
    // An access key presses its button with a short animation.
    QTRY_COMPARE(shownTexts(), messages);
}

void tst_ReferFriendWindow::boxesHoldAtMost2000Characters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");   // in the box, the cursor at its end
    QTest::addColumn<QString>("inserted"); // pasted, or typed when it is one character
    QTest::addColumn<QString>("after");

    const QString a1999(1999, u'a');
    const QString ka2500(2500, QChar(0x0915)); // Devanagari KA
    // Pasted beyond the bound: the end of the paste is dropped
    QTest::newRow("txtName, 2,500 pasted") << "txtName"
                                           << "" << ka2500 << ka2500.left(2000);
    // Every box has the same bound: 2500 pasted into an empty box keep the first 2000.
    QTest::newRow("txtEmail, 2,500 pasted") << "txtEmail"
                                            << "" << ka2500 << ka2500.left(2000);
    QTest::newRow("txtFriendName, 2,500 pasted") << "txtFriendName"
                                                 << "" << ka2500 << ka2500.left(2000);
    QTest::newRow("txtFriendEmail, 2,500 pasted") << "txtFriendEmail"
                                                  << "" << ka2500 << ka2500.left(2000);
    // Typed at the bound
    QTest::newRow("txtName, typed when full") << "txtName" << a1999 + "b"
                                              << "c" << a1999 + "b";
    // 1999 a's and a typed b exactly fill the box, while the row before types c into an already
    // full box of 1999 a's and a b and loses it.
    QTest::newRow("txtFriendEmail, typed up to the bound") << "txtFriendEmail" << a1999 << "b" << a1999 + "b";
}

void tst_ReferFriendWindow::boxesHoldAtMost2000Characters()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);

    openWindow();
    auto* widget = child<QLineEdit>(box.toLatin1().constData());
    widget->setText(before);
    widget->setFocus(Qt::TabFocusReason);
    widget->end(false); // Tab selected the whole text
    // Single characters are typed, longer texts pasted through the clipboard.
    if (inserted.size() == 1)
        QTest::keyClicks(widget, inserted);
    else
        paste(widget, inserted);

    // The lengths are compared first, so a failure reports them before the long string comparison.
    QCOMPARE(textOf(widget).size(), after.size());
    QCOMPARE(textOf(widget), after);
    // Reaching the bound shows no message.
    QVERIFY(MessageBox::shown().isEmpty());
}

void tst_ReferFriendWindow::fullBoxesMakeAnAddressTheBrowserCanTake()
{
    // The longest address: every box full of characters that take three bytes in UTF-8,
    // each written %XX. Pasted with more than fits.
    openWindow();
    // 3000 characters, 1000 more than a box takes.
    const QString devanagari(3000, QChar(0x0915));
    const QString emailEnd = QStringLiteral("@mail.example");
    // The e-mail ending comes after 3000 characters, so the cut to 2000 drops all of it.
    const QString senderEmail = QString(3000, QChar(0x0916)) + emailEnd;
    const QString friendEmail = QString(3000, QChar(0x0917)) + emailEnd;
    const QStringList pasted{devanagari, senderEmail, devanagari, friendEmail};
    const char* boxes[] = {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"};
    for (int i = 0; i < 4; ++i) {
        QWidget* widget = child(boxes[i]);
        setTextOf(widget, QString());
        widget->setFocus(Qt::TabFocusReason);
        paste(widget, pasted[i]);
    }
    // Cut to the bound, the e-mail boxes lose their "@" and ".": type them in again at the front.
    for (const char* name : {"txtEmail", "txtFriendEmail"}) {
        auto* edit = child<QLineEdit>(name);
        edit->setFocus(Qt::TabFocusReason);
        // At the front, two characters are deleted and "@." typed in their place, keeping 2000
        // characters while passing the at-sign and dot checks.
        edit->setCursorPosition(0);
        edit->del();
        edit->del();
        QTest::keyClicks(edit, QStringLiteral("@."));
        QCOMPARE(edit->text().size(), 2000);
    }
    for (const char* name : boxes)
        QCOMPARE(textOf(child(name)).size(), 2000);

    QTest::mouseClick(child("cmdSubmit"), Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(m_fixture->opened->size(), 1);
    // About 2000 characters a box at three UTF-8 bytes each, every byte written as %XX, makes some
    // 18000 bytes a box and about 72000 for four, which with its closing NUL must stay within
    // MaxArgumentBytes.
    const QByteArray address = m_fixture->opened->first().toString(QUrl::FullyEncoded).toUtf8();
    QVERIFY2(address.size() + 1 <= MaxArgumentBytes,
             qPrintable(QStringLiteral("the address takes %1 bytes").arg(address.size())));
    // And it carries every box whole.
    const QUrlQuery query(m_fixture->opened->first());
    // Nothing is cut on the way: taf1 and taf5 carry the boxes' full texts, and taf3 the fixed
    // message.
    QCOMPARE(query.queryItemValue(QStringLiteral("taf1"), QUrl::FullyDecoded), textOf(child("txtName")));
    QCOMPARE(query.queryItemValue(QStringLiteral("taf3"), QUrl::FullyDecoded), Message);
    QCOMPARE(query.queryItemValue(QStringLiteral("taf5"), QUrl::FullyDecoded),
             textOf(child("txtFriendEmail")));
}

void tst_ReferFriendWindow::forumButtonOpensThePageOnce()
{
    openWindow();
    auto* button = child<QPushButton>("Check1");
    QTest::mouseClick(button, Qt::LeftButton);

    // One click opens the forum page once, and the button does not stay checked.
    QCOMPARE(m_fixture->openedAddresses(), QStringList{LinkLauncher::forumHomePage()});
    QVERIFY(!button->isChecked());
    QVERIFY(m_window->isVisible());

    // A second click opens it again: two addresses, still unchecked.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_fixture->opened->size(), 2);
    QVERIFY(!button->isChecked());
}

void tst_ReferFriendWindow::productFamilyLink()
{
    openWindow();
    // A click on the link label opens the product family page and leaves the window open.
    QTest::mouseClick(child("lblGoToHome"), Qt::LeftButton);
    QCOMPARE(m_fixture->openedAddresses(), QStringList{LinkLauncher::productFamilyPage()});
    QVERIFY(m_window->isVisible());
}

void tst_ReferFriendWindow::productFamilyLinkByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void tst_ReferFriendWindow::productFamilyLinkByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    openWindow();
    // Backwards from Exit, the link is the first stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("lblGoToHome"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_fixture->openedAddresses(), QStringList{LinkLauncher::productFamilyPage()});
    QVERIFY(m_window->isVisible());
    // The focus stays on the link after it opens the page.
    QCOMPARE(focusName(), QStringLiteral("lblGoToHome"));
}

void tst_ReferFriendWindow::accessibleNamesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // Each box by its own field, not by the panel around it
    QTest::newRow("txtName") << "txtName" << int(QAccessible::EditableText) << "Your Name";
    QTest::newRow("txtEmail") << "txtEmail" << int(QAccessible::EditableText) << "Your Email Address";
    QTest::newRow("txtFriendName") << "txtFriendName" << int(QAccessible::EditableText) << "Friend's Name";
    QTest::newRow("txtFriendEmail") << "txtFriendEmail" << int(QAccessible::EditableText)
                                    << "Friend's Email Address";
    // The forum button is a push button, not a check box
    QTest::newRow("Check1") << "Check1" << int(QAccessible::PushButton)
                            << "Click Here To Visit " + SiteConfig::forumHostName() + " Now";
    // The access-key ampersand is left out of the accessible names.
    QTest::newRow("cmdSubmit") << "cmdSubmit" << int(QAccessible::PushButton) << "Refer A Friend Now";
    QTest::newRow("cmdClose") << "cmdClose" << int(QAccessible::PushButton) << "Exit";
    QTest::newRow("lblGoToHome") << "lblGoToHome" << int(QAccessible::Link)
                                 << "Click Here To Visit Dunmere Softwares";
    // The icon is a graphic named by the program's name.
    QTest::newRow("Picture1") << "Picture1" << int(QAccessible::Graphic) << "QZ Kelvarin";
    // The panels by their captions
    QTest::newRow("Frame2") << "Frame2" << int(QAccessible::Grouping) << "Refer A Friend";
    QTest::newRow("Frame6") << "Frame6" << int(QAccessible::Grouping) << "Download Dunmere Softwares";
    // The window is a window, not a filler, with a name of its own: the other windows share its title
    QTest::newRow("frmNagScreen2") << "frmNagScreen2" << int(QAccessible::Window)
                                   << "QZ Kelvarin: refer a friend";
}

void tst_ReferFriendWindow::accessibleNamesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);

    openWindow();
    // The window is looked up by itself, since child() only finds its children.
    QWidget* widget =
        control == m_window->objectName() ? m_window.data() : child(control.toLatin1().constData());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Whatever the box holds, its name stays.
    if (role == QAccessible::EditableText) {
        // Changing the box's text must not change its accessible name.
        setTextOf(widget, QStringLiteral("Ann"));
        QCOMPARE(iface->text(QAccessible::Name), name);
    }
}

void tst_ReferFriendWindow::accessibleActions()
{
    openWindow();
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(child("lblGoToHome"));
    QVERIFY(link->actionInterface());
    // The link offers press and nothing else, and pressing it opens the product family page.
    QCOMPARE(link->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_fixture->openedAddresses(), QStringList{LinkLauncher::productFamilyPage()});

    // The forum button's press opens the forum once, as a click does.
    QAccessibleInterface* forum = QAccessible::queryAccessibleInterface(child("Check1"));
    // The forum button offers press but no toggle.
    QVERIFY(forum->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(!forum->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    forum->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polled, since the press may be carried out through the event loop; the 200 ms wait after it
    // confirms no second opening follows, and the button is left unchecked.
    QTRY_COMPARE(m_fixture->openedAddresses(),
                 (QStringList{LinkLauncher::productFamilyPage(), LinkLauncher::forumHomePage()}));
    QTest::qWait(200);
    QCOMPARE(m_fixture->opened->size(), 2);
    QVERIFY(!forum->state().checked);
}

void tst_ReferFriendWindow::everyTextIsTranslatable()
{
    MarkingTranslator translator;
    // One pass per quarter of the draw, 0, 0.25, 0.5 and 0.75, so all four support texts are
    // checked.
    for (float draw : {0.0f, 0.25f, 0.5f, 0.75f}) {
        openWindow({draw});
        QStringList unmarked;
        if (!isMarked(m_window->windowTitle()))
            unmarked.append(m_window->windowTitle());
        if (!isMarked(m_window->accessibleName()))
            unmarked.append(m_window->accessibleName());
        for (const QLabel* label : m_window->findChildren<QLabel*>()) {
            // The icon is named by the program's name, which no language translates.
            if (!label->pixmap().isNull() && label->accessibleName() == "QZ Kelvarin")
                continue;
            if (!isMarked(label->text()))
                unmarked.append(label->pixmap().isNull() ? label->text() : label->accessibleName());
        }
        for (const QPushButton* button : m_window->findChildren<QPushButton*>())
            if (!isMarked(button->text()))
                unmarked.append(button->text());
        for (const QGroupBox* frame : m_window->findChildren<QGroupBox*>())
            if (!isMarked(frame->title()))
                unmarked.append(frame->title());
        // The boxes' accessible names must be translated too.
        for (const char* box : {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"})
            if (!isMarked(child(box)->accessibleName()))
                unmarked.append(child(box)->accessibleName());
        QCOMPARE(unmarked, QStringList());
        // Closed and deleted before the next pass, so the next openWindow builds a new window with
        // the next draw.
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window's own messages.
    openWindow();
    // A typed space in txtEmail gives the first message; Submit then gives the proper-address one,
    // and the two equal addresses set afterwards give the distinct one.
    child("txtEmail")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::mouseClick(child("cmdSubmit"), Qt::LeftButton);
    setTextOf(child("txtEmail"), QStringLiteral("ann@mail.example"));
    setTextOf(child("txtFriendEmail"), QStringLiteral("ann@mail.example"));
    QTest::mouseClick(child("cmdSubmit"), Qt::LeftButton);
    QCOMPARE(shownTexts(), (QStringList{u"\u00ABEmail Address Cannot Contain Space\u00BB"_s,
                                        u"\u00ABPlease Enter Proper Email Address\u00BB"_s,
                                        u"\u00ABPlease Enter Distinct Email Addresses\u00BB"_s}));
}

void tst_ReferFriendWindow::everyWayOfClosingShutsDown_data()
{
    // 0 clicks Exit, 1 closes the window, and any other value presses Alt+X from a box.
    QTest::addColumn<int>("way");
    QTest::newRow("Exit button") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Alt+X") << 2;
}

void tst_ReferFriendWindow::everyWayOfClosingShutsDown()
{
    QFETCH(int, way);

    openWindow();
    switch (way) {
    case 0:
        QTest::mouseClick(child("cmdClose"), Qt::LeftButton);
        break;
    case 1:
        m_window->close();
        break;
    // Alt+X from inside txtName uses Exit's access key.
    default:
        child("txtName")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        break;
    }
    // Polled because an access key presses its button with a short animation.
    QTRY_VERIFY(m_app->hasEnded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing also deletes the window, once deferred deletes are delivered.
    QVERIFY(!m_window);
    QVERIFY(MessageBox::shown().isEmpty());
}

QTEST_MAIN(tst_ReferFriendWindow)
#include "tst_referfriendwindow.moc"
