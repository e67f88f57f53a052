/*
 * Tests the About dialog: the place, size and text of each named control, every way of closing it,
 * the two link labels opening their addresses by mouse, keyboard and accessible action, the Tab
 * order and focus mark, a second opening, and that each text goes through translation. Each test
 * builds its own RecordingSession, hands its context to the dialog and checks the addresses its
 * opened list records. Tests that run the dialog modally register a whenModalAppears callback
 * before exec(), so the clicks and keys happen while exec() runs. cleanup() after every row fails
 * the test if a window was left open.
 */
#include "WidgetTestHelpers.h"
#include "shell/LinkLauncher.h"
#include "ui/AboutDialog.h"
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

using namespace TestHelpers;

namespace {

// Presses Tab on whatever has the focus, the given number of times.
void pressTab(int times)
{
    // Each press goes to whatever has the focus at that moment, so the focus moves one stop along
    // the chain per press.
    for (int i = 0; i < times; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

} // namespace

class tst_AboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void layout_data();
    void layout();
    void closes_data();
    void closes();
    void linksOpenEachTimeAndStayOpen_data();
    void linksOpenEachTimeAndStayOpen();
    void tabGoesFromOkToTheLinks();
    void linksOpenByKeyboard_data();
    void linksOpenByKeyboard();
    void focusMarkOnlyWhileFocused_data();
    void focusMarkOnlyWhileFocused();
    void accessibility_data();
    void accessibility();
    void secondOpeningShowsTheSame();
    void everyTextIsTranslatable();
};

void tst_AboutDialog::initTestCase()
{
    // Runs once before the first test, so every dialog built later is seen through these
    // factories.
    Accessibility::installAccessibleFactories();
}

void tst_AboutDialog::cleanup()
{
    // Runs after every row; the list holds the windows still open, and a non-empty list names them
    // in the failure.
    MessageBox::reset();
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

void tst_AboutDialog::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size"); // empty: sized to its text or picture
    QTest::addColumn<QString>("text");

    // Positions are in pixels within the 367 x 226 dialog checked in layout().
    QTest::newRow("picIcon") << "picIcon" << QPoint(6, 8) << QSize(32, 32) << "";
    QTest::newRow("Label2") << "Label2" << QPoint(50, 8) << QSize() << "QZ Kelvarin v1.0";
    QTest::newRow("Label1")
        << "Label1" << QPoint(50, 26) << QSize(311, 65)
        << "QZ Kelvarin is a Vedic Oracle based on the ancient text of Ramcharitramanas written by "
           "Saint Goswami Tulsidas. This Oracle gives you divinely inspired answers to your "
           "day-to-day problems. Find more Dunmere Softwares at www.orlavane.example.";
    // The expected text is built from forumHomePage(), so it follows any change of that address.
    QTest::newRow("lblHomePage") << "lblHomePage" << QPoint(91, 91) << QSize()
                                 << "Click here to visit " + LinkLauncher::forumHomePage();
    QTest::newRow("Label3")
        << "Label3" << QPoint(6, 120) << QSize(355, 41)
        << "Home Business Opportunity. Start your own Internet business and make money online. Get "
           "this software fully branded for your website.";
    QTest::newRow("lblCobrand") << "lblCobrand" << QPoint(208, 161) << QSize()
                                << "Click here for more details";
    // Its right edge is 277 + 84 = 361 and its bottom 200 + 23 = 223, inside the 367 x 226 window.
    QTest::newRow("cmdOK") << "cmdOK" << QPoint(277, 200) << QSize(84, 23) << "OK";
}

void tst_AboutDialog::layout()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QString, text);

    RecordingSession fixture;
    AboutDialog dialog(*fixture.context);
    // These window checks repeat in every row, whatever control the row names.
    QCOMPARE(dialog.size(), QSize(367, 226));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("QZ Kelvarin v1.0"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    auto* widget = dialog.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->pos(), position);
    // A default QSize is invalid, which skips the size check for labels sized to their text.
    if (size.isValid())
        QCOMPARE(widget->size(), size);
    // For example Label3 at (6, 120), 355 x 41, ends at x 360 and y 160, inside 367 x 226.
    QVERIFY2(dialog.rect().contains(widget->geometry()), "control runs past the window");
    // picIcon has an empty expected text, so its text is not compared.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isEmpty()) {
        QCOMPARE(label->text(), text);
        // The boxes were drawn for Verdana; this machine's substitute is DejaVu Sans, and the
        // fit below is known for that font only.
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("DejaVu Sans"));
        // heightForWidth at the label's own width gives the height the wrapped text needs; for
        // Label1 it must be at most 65.
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     "wrapped text overflows its box");
    }
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
}

void tst_AboutDialog::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    // OK is the default and the cancel button; it has the focus, so keys reach it first
    QTest::newRow("Enter") << "enter";
    QTest::newRow("keypad Enter") << "keypad enter";
    QTest::newRow("Space") << "space";
    QTest::newRow("Escape") << "escape";
    // Keys that reach the dialog itself
    QTest::newRow("Enter to the dialog") << "enter to dialog";
    QTest::newRow("Escape to the dialog") << "escape to dialog";
    // "close" matches none of the keys and falls through to closing the window itself.
    QTest::newRow("close box") << "close";
}

void tst_AboutDialog::closes()
{
    QFETCH(QString, how);

    RecordingSession fixture;
    QMainWindow owner;
    // The owner is shown so that it has a window handle for the transientParent comparison below.
    owner.show();
    AboutDialog dialog(*fixture.context, &owner);
    // What the watcher sees outlives this test only through shared ownership.
    auto focusOnOk = std::make_shared<bool>(false);
    // The callback runs once the dialog appears modally, which is why it is registered before
    // exec().
    whenModalAppears([how, focusOnOk](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal)); // keys go where the focus is
        auto* ok = modal->findChild<QPushButton*>("cmdOK");
        *focusOnOk = QApplication::focusWidget() == ok;
        if (how == "ok")
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (how == "keypad enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == "space")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else if (how == "escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == "enter to dialog")
            QTest::keyClick(modal, Qt::Key_Return);
        else if (how == "escape to dialog")
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    });
    // Returns only once the callback has closed the dialog.
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    QVERIFY(*focusOnOk);
    // No way of closing opens an address.
    QVERIFY(fixture.opened->isEmpty());
    // A dialog of the main window: no taskbar entry of its own.
    QCOMPARE(dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr,
             owner.windowHandle());
}

void tst_AboutDialog::linksOpenEachTimeAndStayOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("lblHomePage") << "lblHomePage" << LinkLauncher::forumHomePage();
    QTest::newRow("lblCobrand opens the full-brand page") << "lblCobrand" << LinkLauncher::fullBrandPage();
}

void tst_AboutDialog::linksOpenEachTimeAndStayOpen()
{
    QFETCH(QString, link);
    QFETCH(QString, address);

    RecordingSession fixture;
    AboutDialog dialog(*fixture.context);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* label = dialog.findChild<QLabel*>(link);
    // The link's pointer is a picture cursor, not one of Qt's built-in shapes.
    QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
    // Three clicks show that every click opens the address again and none closes the dialog.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(fixture.openedAddresses(), QStringList({address, address, address}));
    QVERIFY(dialog.isVisible());
}

void tst_AboutDialog::tabGoesFromOkToTheLinks()
{
    RecordingSession fixture;
    AboutDialog dialog(*fixture.context);
    QVERIFY(showAndActivate(dialog));

    // The focus starts on cmdOK; three presses bring it back there, so the chain has exactly three
    // stops.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 3; ++i) {
        pressTab(1);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, (QStringList{"cmdOK", "lblHomePage", "lblCobrand", "cmdOK"}));
    QVERIFY(fixture.opened->isEmpty());
}

void tst_AboutDialog::linksOpenByKeyboard_data()
{
    QTest::addColumn<int>("tabs"); // from OK
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("address");

    // One Tab from OK reaches lblHomePage and two reach lblCobrand, the order
    // tabGoesFromOkToTheLinks checks.
    QTest::newRow("forum link, Enter")
        << 1 << int(Qt::Key_Return) << int(Qt::NoModifier) << LinkLauncher::forumHomePage();
    QTest::newRow("forum link, Space")
        << 1 << int(Qt::Key_Space) << int(Qt::NoModifier) << LinkLauncher::forumHomePage();
    QTest::newRow("full-brand link, keypad Enter")
        << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << LinkLauncher::fullBrandPage();
    QTest::newRow("full-brand link, Space")
        << 2 << int(Qt::Key_Space) << int(Qt::NoModifier) << LinkLauncher::fullBrandPage();
}

void tst_AboutDialog::linksOpenByKeyboard()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, address);

    // Opened modally as the program opens it; keys only.
    RecordingSession fixture;
    AboutDialog dialog(*fixture.context);
    // A copy of the shared list lets the callback read it while the dialog is still open.
    auto opened = fixture.opened;
    auto openedBeforeClosing = std::make_shared<QStringList>();
    whenModalAppears([tabs, key, modifiers, opened, openedBeforeClosing](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal)); // keys go where the focus is
        pressTab(tabs);
        // The key is sent twice to show that the link opens each time and keeps the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        for (const QUrl& url : *opened)
            openedBeforeClosing->append(url.toString(QUrl::FullyEncoded));
        // Still open after the links; Shift+Tab back to OK, which Enter presses.
        pressTab(3 - tabs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Enter on OK accepts the dialog.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Both addresses were already recorded while the dialog was open, not when it closed.
    QCOMPARE(*openedBeforeClosing, QStringList({address, address}));
    QCOMPARE(fixture.openedAddresses(), QStringList({address, address}));
}

void tst_AboutDialog::focusMarkOnlyWhileFocused_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("tabs");
    QTest::newRow("lblHomePage") << "lblHomePage" << 1;
    QTest::newRow("lblCobrand") << "lblCobrand" << 2;
}

void tst_AboutDialog::focusMarkOnlyWhileFocused()
{
    QFETCH(QString, link);
    QFETCH(int, tabs);

    RecordingSession fixture;
    AboutDialog dialog(*fixture.context);
    QVERIFY(showAndActivate(dialog));
    auto* label = dialog.findChild<QLabel*>(link);
    // Grabbed before the label has ever had the focus.
    const QImage atRest = label->grab().toImage();

    pressTab(tabs);
    QCOMPARE(QApplication::focusWidget(), label);
    const QImage focused = label->grab().toImage();
    QVERIFY2(focused != atRest, "no focus mark drawn");
    // The mark lies in the label's own box: the window around it is drawn as at rest.
    pressTab(3 - tabs);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));
    // Once the focus has left, the label draws exactly as it did before, so the mark is gone.
    QCOMPARE(label->grab().toImage(), atRest);
}

void tst_AboutDialog::accessibility_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("address");
    QTest::newRow("lblHomePage") << "lblHomePage"
                                 << "Click here to visit " + LinkLauncher::forumHomePage()
                                 << LinkLauncher::forumHomePage();
    QTest::newRow("lblCobrand") << "lblCobrand"
                                << "Click here for more details" << LinkLauncher::fullBrandPage();
}

void tst_AboutDialog::accessibility()
{
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QFETCH(QString, address);

    RecordingSession fixture;
    AboutDialog dialog(*fixture.context);
    QVERIFY(showAndActivate(dialog));
    QCOMPARE(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
    // A name of its own: every window of the program has the same title.
    QCOMPARE(QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name),
             QStringLiteral("QZ Kelvarin: about"));
    // The OK button is found by its object name, as in layout().
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(dialog.findChild<QPushButton*>("cmdOK"));
    QCOMPARE(ok->role(), QAccessible::PushButton);

    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>(name));
    QVERIFY(link);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), spoken);
    // The link must be reachable by keyboard and assistive tools.
    QVERIFY(link->state().focusable);
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions);
    // Exactly one action, press.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Pressing through the accessible interface opens the address once and leaves the dialog open.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(fixture.openedAddresses(), QStringList{address});
    QVERIFY(dialog.isVisible());
}

void tst_AboutDialog::secondOpeningShowsTheSame()
{
    RecordingSession fixture;
    QImage first;
    {
        // This dialog is destroyed at the end of the block, after one of its links was clicked.
        AboutDialog dialog(*fixture.context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        first = dialog.grab().toImage();
        QTest::mouseClick(dialog.findChild<QLabel*>("lblHomePage"), Qt::LeftButton);
    }
    AboutDialog again(*fixture.context);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // The new dialog from the same context must match the first, pixel for pixel.
    QCOMPARE(again.grab().toImage(), first);
}

void tst_AboutDialog::everyTextIsTranslatable()
{
    // Made before the dialog, so the dialog's texts are set while the translator exists.
    MarkingTranslator translator;
    RecordingSession fixture;
    AboutDialog dialog(*fixture.context);

    QStringList unmarked;
    if (!isMarked(dialog.windowTitle()))
        unmarked.append(dialog.windowTitle());
    int texts = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A label without a pixmap is a text; the picture label is checked by its accessible name
        // instead.
        if (label->pixmap().isNull()) {
            ++texts;
            if (!isMarked(label->text()))
                unmarked.append(label->text());
        } else if (label->accessibleName() != "QZ Kelvarin") {
            // The icon is named by the program's name, which no language translates.
            unmarked.append(label->accessibleName());
        }
    }
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (!isMarked(button->text()))
            unmarked.append(button->text());
    QCOMPARE(unmarked, QStringList());
    // Five text labels: Label1, Label2, Label3, lblHomePage and lblCobrand, the rows of
    // layout_data without picIcon.
    QCOMPARE(texts, 5);
}

// Q_OBJECT in a .cpp file needs this moc include for the class's meta-object.
QTEST_MAIN(tst_AboutDialog)
#include "tst_aboutdialog.moc"
