#include "AppTestHelpers.h"
#include "oracle/Oracle.h"
#include "pictures/Pictures.h"
#include "shell/LinkLauncher.h"
#include "ui/Accessibility.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/SymbolGrid.h"
#include "ui/TextBox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace TestHelpers;

namespace {

SymbolGrid* grid(MainWindow& window)
{
    return window.findChild<SymbolGrid*>("imgSymbols");
}

// A click where the user sees a tile: through the window, so that whatever lies on top
// at that point (the grid, or the result page covering it) takes the click.
void clickTile(MainWindow& window, int cell)
{
    const QPoint inClient(2 + 35 * (cell % 15) + 17, 8 + 35 * (cell / 15) + 17);
    const QPoint inWindow = window.centralWidget()->mapTo(&window, inClient);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inWindow);
}

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString labelText(MainWindow& window, const QString& name)
{
    return window.findChild<QLabel*>(name)->text();
}

// The card label holds the card stretched to its own 398 x 116 pixels: what a label with
// scaled contents, given the card as stored, paints.
QImage shownCard(int verse)
{
    return Pictures::card(verse).scaled(QSize(398, 116), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage cardLabelPixmap(MainWindow& window)
{
    return window.findChild<QLabel*>("imgVeda")->pixmap().toImage();
}

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndPages();
    void applicationFontLeavesMenusAndMessagesAlone();
    void resultPageLayout_data();
    void resultPageLayout();
    void tiles_data();
    void tiles();

    void clickingATileShowsItsResult_data();
    void clickingATileShowsItsResult();
    void pressingATileAnnouncesIt_data();
    void pressingATileAnnouncesIt();
    void keysConsultOnRelease_data();
    void keysConsultOnRelease();
    void touchesConsultALoneFingerLifted_data();
    void touchesConsultALoneFingerLifted();
    void firstConsultationShowsItsCard_data();
    void firstConsultationShowsItsCard();
    void pageBehindTakesNoInput();
    void backAsksAgainWithAnEmptyBox();
    void questionAtStartClosedWithoutOk();
    void backThenClosedWithoutOkAsksExactlyOnceMore();
    void aboutDoesNotReopenTheQuestion();

    void linksOpenTheirPages_data();
    void linksOpenTheirPages();
    void promoDraw_data();
    void promoDraw();
    void longQuestionIsCutAndVerseLineWidens();

    void gridKeys_data();
    void gridKeys();
    void keyboardOnlyConsultation();
    void tabOnTheResultPage_data();
    void tabOnTheResultPage();
    void backGivesTheFocusToTheQuestionFirst();
    void screenReaderView_data();
    void screenReaderView();
    void pressingATileForAScreenReader();
    void pagesAndPanelsForScreenReaders();
    void verseCardLineByLine();
    void copyPutsTheResultOnTheClipboard_data();
    void copyPutsTheResultOnTheClipboard();

private:
    std::unique_ptr<RecordingContext> m_fixture;
    std::unique_ptr<Application> m_app;
    QPointer<MainWindow> m_window;

    // Shows the main window and answers the question it asks on its first activation.
    void startWith(const QString& question);
};

void tst_MainWindow::initTestCase()
{
    Accessibility::installAccessibleFactories();
}

void tst_MainWindow::init()
{
    m_fixture = std::make_unique<RecordingContext>();
    m_app = std::make_unique<Application>(*m_fixture->context);
}

void tst_MainWindow::cleanup()
{
    // Shut down, so closing the main window does not leave a refer-a-friend window behind.
    m_app->shutDown();
    delete m_window;
    MessageBox::reset();
    const QStringList left = closeLeftoverWindows();
    m_app.reset();
    m_fixture.reset();
    QCOMPARE(left, QStringList());
}

void tst_MainWindow::startWith(const QString& question)
{
    answerQuestionDialog(question);
    m_window = m_app->showMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_COMPARE(m_app->question(), question);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// The font of every widget the program does not lay out with its own fonts: the main
// window's menu bar and menus, a text box's context menu, and a message box with all its
// parts; in a fixed order.
QList<QFont> menuAndMessageFonts(Session& session)
{
    QList<QFont> fonts;
    {
        MainWindow window(session);
        fonts.append(window.menuBar()->font());
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
            fonts.append(menu->font());
    }
    TextBox line;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), line.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&line, &event);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    fonts.append(menu ? menu->font() : QFont());
    if (menu)
        menu->close();
    whenModalAppears([&fonts](QWidget* box) {
        fonts.append(box->font());
        for (QWidget* part : box->findChildren<QWidget*>())
            fonts.append(part->font());
        qobject_cast<QDialog*>(box)->reject();
    });
    bool closed = false;
    MessageBox::information(nullptr, QStringLiteral("Text"), [&closed] { closed = true; });
    if (!QTest::qWaitFor([&closed] { return closed; }, 5000))
        qWarning("the message box was not closed within 5 s");
    return fonts;
}

void tst_MainWindow::applicationFontLeavesMenusAndMessagesAlone()
{
    const QFont desktop = QApplication::font();
    const QFont windows = Look::verdana(8.25);
    QVERIFY2(desktop != windows, "the test needs a desktop font other than the windows' own");
    MessageBox::reset();
    const QList<QFont> before = menuAndMessageFonts(*m_fixture->context);
    QVERIFY(before.size() > 6);
    QVERIFY(before.contains(desktop));

    Look::useWindowFontForApplication();
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    // A text box made anywhere starts in the windows' font: start-up loads no other.
    QCOMPARE(QApplication::font(), windows);
    QCOMPARE(QLineEdit().font(), windows);
    QCOMPARE(Look::desktopFont(), desktop);
    // The menus and message boxes look as before.
    QCOMPARE(menuAndMessageFonts(*m_fixture->context), before);
}

void tst_MainWindow::windowAndPages()
{
    m_window = new MainWindow(*m_fixture->context);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("QZ Kelvarin v1.0"));
    QCOMPARE(m_window->centralWidget()->size(), QSize(530, 530));
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!m_window->windowIcon().isNull());
    // Disabled, the icon is drawn greyed (by the style), not as it is.
    QVERIFY(m_window->windowIcon().pixmap(32, 32, QIcon::Disabled).toImage() !=
            m_window->windowIcon().pixmap(32, 32).toImage());

    auto* grid = m_window->findChild<QFrame*>("fraMain");
    // The result page is built when first needed; until then only the grid page exists.
    QCOMPARE(m_window->findChild<QFrame*>("fraResult"), nullptr);
    m_window->ensureResultPage();
    auto* result = m_window->findChild<QFrame*>("fraResult");
    QCOMPARE(grid->geometry(), QRect(0, -7, 530, 537));
    QCOMPARE(result->geometry(), QRect(-1, -7, 535, 537));
    // Only the bottom edge of the result frame falls inside the client area, on its last row.
    QCOMPARE(result->geometry().bottom(), 529);
    QCOMPARE(m_window->frontPage(), grid);

    // The menu bar as the user reads it.
    QStringList menus;
    for (QAction* action : m_window->menuBar()->actions())
        menus.append(action->text());
    QCOMPARE(menus, QStringList({"&File", "&Help", "&Donate"}));
    QStringList help;
    for (QAction* action : m_window->findChild<QMenu*>("mnuHelp")->actions())
        help.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(help, QStringList({"&Online Help", "&Visit Us Online", "-", "Check for Software &Update", "-",
                                "&About Software"}));
    QCOMPARE(m_window->findChild<QAction*>("mnuExit")->text(), QStringLiteral("E&xit"));
    // The items by name: Donate is an item of the bar itself, without a menu.
    QStringList helpNames;
    for (QAction* action : m_window->findChild<QMenu*>("mnuHelp")->actions())
        helpNames.append(action->objectName());
    QCOMPARE(helpNames,
             QStringList({"mnuOnline", "mnuVisit", "mnuSep2", "mnuUpdate", "mnuSep3", "mnuAbout"}));
    QAction* donate = m_window->menuBar()->actions().last();
    QCOMPARE(donate->objectName(), QStringLiteral("mnuDonate"));
    QCOMPARE(donate->menu(), nullptr);
}

void tst_MainWindow::resultPageLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // empty size: sized to its text, position fixed
    QTest::addColumn<QString>("text");

    QTest::newRow("Label14")
        << "Label14" << QRect(89, 8, 350, 29)
        << "The Most Popular Online Dunmere Discussion Forum. Click Here To Visit www.orlavane.example Now.";
    QTest::newRow("lblLabel_0") << "lblLabel_0" << QRect(5, 40, 520, 27)
                                << "Kelvarin is a Vedic Oracle based on the religious book 'Ram Charit "
                                   "Manas' by poet Goswami Tulsidas.";
    QTest::newRow("lblLabel_1")
        << "lblLabel_1" << QRect(12, 75, 506, 13)
        << "You can use this oracle as a guide to solve your problems and find a solution.";
    QTest::newRow("lblLabel_2") << "lblLabel_2" << QRect(12, 112, 506, 23)
                                << "Chaupai in Hindi and English with Translation.";
    QTest::newRow("imgVeda") << "imgVeda" << QRect(57, 146, 398, 116) << "";
    QTest::newRow("lblLabel_5") << "lblLabel_5" << QRect(12, 288, 0, 0) << "Your Query";
    QTest::newRow("lblResult_0") << "lblResult_0" << QRect(12, 301, 504, 30) << "Your Question Will Be Here";
    QTest::newRow("lblLabel_3") << "lblLabel_3" << QRect(12, 344, 0, 0) << "Result of Your Query";
    QTest::newRow("lblLabel_4") << "lblLabel_4" << QRect(12, 392, 0, 0) << "Reference";
    QTest::newRow("lblResult_2") << "lblResult_2" << QRect(12, 405, 0, 0)
                                 << "In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)";
    QTest::newRow("cmdBack") << "cmdBack" << QRect(458, 448, 67, 27) << "&Back";
    QTest::newRow("fraFullBrand") << "fraFullBrand" << QRect(4, 475, 520, 57) << "";
    QTest::newRow("lblCobrand")
        << "lblCobrand" << QRect(8, 11, 503, 41)
        << "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put "
           "your site's name &  link here. See \"Help\" for details. Click Here for more info on "
           "co-branding.";
    QTest::newRow("lblFullBrand")
        << "lblFullBrand" << QRect(8, 11, 503, 41)
        << "Home Business Opportunity. Start your own Internet business and make money online. "
           "Get this software fully branded for your website. Click here for more details.";
}

void tst_MainWindow::resultPageLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    m_window = new MainWindow(*m_fixture->context);
    m_window->ensureResultPage();
    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    // Positions on the page; the promotions' in their frame.
    const bool promo = name == "lblCobrand" || name == "lblFullBrand";
    auto* frame = m_window->findChild<QWidget*>(promo ? "fraFullBrand" : "fraResult");
    QCOMPARE(widget->mapTo(frame, QPoint(0, 0)), geometry.topLeft());
    if (!geometry.isEmpty())
        QCOMPARE(widget->size(), geometry.size());
    if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isEmpty()) {
        QCOMPARE(label->text(), text);
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     "wrapped text overflows its box");
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), "one-line text is cut");
    }
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
}

void tst_MainWindow::tiles_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("row 0, column 0") << 0 << QPoint(2, 8);
    QTest::newRow("row 0, column 14") << 14 << QPoint(492, 8);
    QTest::newRow("row 1, column 0") << 15 << QPoint(2, 43);
    QTest::newRow("row 7, column 7") << 112 << QPoint(247, 253);
    QTest::newRow("row 14, column 14") << 224 << QPoint(492, 498);
}

void tst_MainWindow::tiles()
{
    QFETCH(int, cell);
    QFETCH(QPoint, position);

    m_window = new MainWindow(*m_fixture->context);
    SymbolGrid* symbols = grid(*m_window);
    QVERIFY(symbols);
    QCOMPARE(symbols->parentWidget()->objectName(), QStringLiteral("fraMain"));
    // The grid starts at the first tile's corner; tiles touch without gaps.
    QCOMPARE(QRect(symbols->pos() + symbols->tileRect(cell).topLeft(), QSize(35, 35)),
             QRect(position, QSize(35, 35)));
    const QImage drawn = symbols->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString file = qEnvironmentVariable("KELVARIN_SOURCE_DIR") + QStringLiteral("/assets/") +
                         Pictures::tileFileName(cell);
    const QImage committed(file);
    QVERIFY2(!committed.isNull(), qPrintable(file + QStringLiteral(" (ctest sets KELVARIN_SOURCE_DIR)")));
    QCOMPARE(drawn.copy(QRect(position - QPoint(2, 8), QSize(35, 35))),
             committed.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(symbols->cursor().shape(), Qt::BitmapCursor);
}

void tst_MainWindow::clickingATileShowsItsResult_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("cardVerse");
    QTest::newRow("cell 0") << 0 << 1 << 0;
    QTest::newRow("cell 2") << 2 << 3 << 2;
    QTest::newRow("cell 3") << 3 << 3 << 3;
    QTest::newRow("cell 15") << 15 << 6 << 6;
    QTest::newRow("cell 112") << 112 << 4 << 4;
    QTest::newRow("cell 224") << 224 << 8 << 8;
}

void tst_MainWindow::clickingATileShowsItsResult()
{
    QFETCH(int, cell);
    QFETCH(int, answer);
    QFETCH(int, cardVerse);

    startWith(QStringLiteral("Shall I travel?"));
    clickTile(*m_window, cell);

    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraResult"));
    QCOMPARE(labelText(*m_window, "lblResult_0"), QStringLiteral("Shall I travel?"));
    QCOMPARE(labelText(*m_window, "lblResult_1"), Oracle::answerText(answer));
    QCOMPARE(labelText(*m_window, "lblResult_2"), Oracle::verseReference(answer));
    QCOMPARE(cardLabelPixmap(*m_window), shownCard(cardVerse));
    // The page in front is the one drawn on screen.
    const QImage shot = m_window->centralWidget()->grab().toImage();
    QCOMPARE(shot.pixelColor(1, 300), m_window->palette().color(QPalette::Base));
    // The card on screen is the stored card as a label with scaled contents paints it.
    auto* card = m_window->findChild<QLabel*>("imgVeda");
    QLabel storedCard;
    storedCard.setScaledContents(true);
    storedCard.setFixedSize(card->size());
    storedCard.setPixmap(QPixmap::fromImage(Pictures::card(cardVerse)));
    QCOMPARE(card->grab().toImage().convertToFormat(QImage::Format_RGB32),
             storedCard.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void tst_MainWindow::pressingATileAnnouncesIt_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QList<int>>("announced");
    QTest::newRow("left button on cell 37") << 37 << Qt::LeftButton << QList<int>{37};
    QTest::newRow("left button on cell 224") << 224 << Qt::LeftButton << QList<int>{224};
    QTest::newRow("right button") << 37 << Qt::RightButton << QList<int>{};
}

// The press comes before the click's release: the window starts on the tile's card then.
void tst_MainWindow::pressingATileAnnouncesIt()
{
    QFETCH(int, cell);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QList<int>, announced);

    startWith(QStringLiteral("Shall I travel?"));
    SymbolGrid* symbols = grid(*m_window);
    QSignalSpy pressed(symbols, &SymbolGrid::tilePressed);
    QSignalSpy activated(symbols, &SymbolGrid::tileActivated);
    const QPoint centre(35 * (cell % 15) + 17, 35 * (cell / 15) + 17);
    QTest::mousePress(symbols, button, {}, centre);
    QList<int> cells;
    for (const QList<QVariant>& arguments : pressed)
        cells.append(arguments.at(0).toInt());
    QCOMPARE(cells, announced);
    // Pressing alone consults nothing.
    QCOMPARE(activated.count(), 0);
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
    QTest::mouseRelease(symbols, button, {}, centre);
}

namespace {

// One key event as the window system sends it; `repeated` for the events of a held key.
void sendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
             bool repeated = false)
{
    QKeyEvent event(type, key, modifiers, QString(), repeated);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void tst_MainWindow::keysConsultOnRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Before the release: arrows pressed and released, or a held key's repeats.
    QTest::addColumn<QList<int>>("arrowsBetween");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QList<int>>("announced");
    QTest::addColumn<QList<int>>("consulted");
    const QList<int> none;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << none << 0 << QList<int>{37}
                            << QList<int>{37};
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << none << 0 << QList<int>{37}
                           << QList<int>{37};
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << none
                                  << 0 << QList<int>{37} << QList<int>{37};
    QTest::newRow("held, repeating") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << none << 3
                                     << QList<int>{37} << QList<int>{37};
    QTest::newRow("moved before the release") << int(Qt::Key_Return) << Qt::KeyboardModifiers()
                                              << QList<int>{Qt::Key_Right} << 0 << QList<int>{37} << none;
    QTest::newRow("moved and back") << int(Qt::Key_Space) << Qt::KeyboardModifiers()
                                    << QList<int>{Qt::Key_Right, Qt::Key_Left} << 0 << QList<int>{37}
                                    << QList<int>{37};
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << none
                                 << 0 << none << none;
}

// Enter and Space go down on the current tile, which starts its card, and consult it when
// they come up, as they press the program's buttons.
void tst_MainWindow::keysConsultOnRelease()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, arrowsBetween);
    QFETCH(int, repeats);
    QFETCH(QList<int>, announced);
    QFETCH(QList<int>, consulted);

    startWith(QStringLiteral("Shall I travel?"));
    SymbolGrid* symbols = grid(*m_window);
    symbols->setCurrentCell(37);
    symbols->setFocus(Qt::TabFocusReason);
    QSignalSpy pressed(symbols, &SymbolGrid::tilePressed);
    QSignalSpy activated(symbols, &SymbolGrid::tileActivated);
    const auto cellsOf = [](const QSignalSpy& spy) {
        QList<int> cells;
        for (const QList<QVariant>& arguments : spy)
            cells.append(arguments.at(0).toInt());
        return cells;
    };

    sendKey(symbols, QEvent::KeyPress, key, modifiers);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        sendKey(symbols, QEvent::KeyRelease, key, modifiers, true);
        sendKey(symbols, QEvent::KeyPress, key, modifiers, true);
    }
    for (int arrow : arrowsBetween)
        QTest::keyClick(symbols, Qt::Key(arrow));
    // Down alone consults nothing.
    QCOMPARE(activated.count(), 0);
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
    sendKey(symbols, QEvent::KeyRelease, key, modifiers);

    QCOMPARE(cellsOf(pressed), announced);
    QCOMPARE(cellsOf(activated), consulted);
    QCOMPARE(m_window->frontPage()->objectName(),
             consulted.isEmpty() ? QStringLiteral("fraMain") : QStringLiteral("fraResult"));
}

namespace {

// A scripted touch: each step puts fingers on, moves them or lifts them, on tiles; a finger
// is an id, a tile a cell, -1 for a point off the grid.
struct TouchStep
{
    enum Kind
    {
        Press,
        Move,
        Release,
        Cancel
    };
    Kind kind;
    int finger;
    int cell;
};

} // namespace

Q_DECLARE_METATYPE(QList<TouchStep>)

void tst_MainWindow::touchesConsultALoneFingerLifted_data()
{
    QTest::addColumn<QList<TouchStep>>("steps");
    QTest::addColumn<QList<int>>("consulted");
    using S = TouchStep;
    QTest::newRow("tap") << QList<S>{{S::Press, 0, 37}, {S::Release, 0, 37}} << QList<int>{37};
    QTest::newRow("slid within the tile")
        << QList<S>{{S::Press, 0, 37}, {S::Move, 0, 37}, {S::Release, 0, 37}} << QList<int>{37};
    QTest::newRow("slid to another tile")
        << QList<S>{{S::Press, 0, 37}, {S::Move, 0, 38}, {S::Release, 0, 38}} << QList<int>{};
    QTest::newRow("second finger: a pinch")
        << QList<S>{{S::Press, 0, 37}, {S::Press, 1, 52}, {S::Release, 1, 52}, {S::Release, 0, 37}}
        << QList<int>{};
    QTest::newRow("taken back by the window system")
        << QList<S>{{S::Press, 0, 37}, {S::Cancel, 0, 37}} << QList<int>{};
    QTest::newRow("a tap after a cancelled touch")
        << QList<S>{{S::Press, 0, 37}, {S::Cancel, 0, 37}, {S::Press, 0, 224}, {S::Release, 0, 224}}
        << QList<int>{224};
}

// On a touch screen, Qt would make a mouse press of a touch and end it with a release where
// the finger went down even when the touch is taken back (the browser zooming the page):
// a click. The grid takes touches itself and consults only a lone finger lifted where it went
// down.
void tst_MainWindow::touchesConsultALoneFingerLifted()
{
    QFETCH(QList<TouchStep>, steps);
    QFETCH(QList<int>, consulted);

    startWith(QStringLiteral("Shall I travel?"));
    SymbolGrid* symbols = grid(*m_window);
    QSignalSpy activated(symbols, &SymbolGrid::tileActivated);
    QPointingDevice* screen = QTest::createTouchDevice();
    const auto centre = [](int cell) {
        return cell < 0 ? QPoint(600, 10) : QPoint(35 * (cell % 15) + 17, 35 * (cell / 15) + 17);
    };
    QSet<int> down;
    for (const TouchStep& step : steps) {
        if (step.kind == TouchStep::Cancel) {
            QTouchEvent cancel(QEvent::TouchCancel, screen);
            QApplication::sendEvent(symbols, &cancel);
            down.clear();
            continue;
        }
        QTest::QTouchEventWidgetSequence sequence = QTest::touchEvent(symbols, screen);
        for (int finger : std::as_const(down)) {
            if (finger != step.finger)
                sequence.stationary(finger);
        }
        switch (step.kind) {
        case TouchStep::Press:
            sequence.press(step.finger, centre(step.cell), symbols);
            down.insert(step.finger);
            break;
        case TouchStep::Move:
            sequence.move(step.finger, centre(step.cell), symbols);
            break;
        default:
            sequence.release(step.finger, centre(step.cell), symbols);
            down.remove(step.finger);
            break;
        }
        sequence.commit();
    }

    QList<int> cells;
    for (const QList<QVariant>& arguments : activated)
        cells.append(arguments.at(0).toInt());
    QCOMPARE(cells, consulted);
    QCOMPARE(m_window->frontPage()->objectName(),
             consulted.isEmpty() ? QStringLiteral("fraMain") : QStringLiteral("fraResult"));
}

void tst_MainWindow::firstConsultationShowsItsCard_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("page prepared while the question was asked") << true;
    QTest::newRow("page built by the consultation") << false;
}

void tst_MainWindow::firstConsultationShowsItsCard()
{
    QFETCH(bool, prepared);

    if (prepared) {
        startWith(QStringLiteral("q"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<QFrame*>("fraResult"), 5000);
    } else {
        m_window = m_app->showMainWindow();
        QCOMPARE(m_window->findChild<QFrame*>("fraResult"), nullptr);
    }
    // A cell outside the grid has no reply: nothing changes.
    m_app->consult(Cell::Count);
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
    // A real cell shows its reply with its own card.
    m_app->consult(4);
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraResult"));
    QCOMPARE(cardLabelPixmap(*m_window), shownCard(4));
    m_app->consult(8);
    QCOMPARE(cardLabelPixmap(*m_window), shownCard(8));
}

void tst_MainWindow::pageBehindTakesNoInput()
{
    startWith(QStringLiteral("q"));
    m_window->ensureResultPage();
    auto* back = m_window->findChild<QPushButton*>("cmdBack");
    // With the grid in front, the hidden Back button can take neither focus nor a click.
    QVERIFY(!back->isEnabled() || !back->isVisibleTo(m_window));
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(m_window, Qt::Key_Tab);
        QVERIFY(!back->hasFocus());
    }
    // Nor its access key: Back would ask for a new question, which must not happen. An access
    // key presses its button after a short animation, so give it a second to show.
    QCOMPARE(modalsOpenedWithin(1000, [this] { QTest::keyClick(m_window, Qt::Key_B, Qt::AltModifier); }),
             QString());
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
    // On the result page the same key does go Back.
    clickTile(*m_window, 0);
    auto opened = std::make_shared<QString>();
    whenModalAppears([opened](QWidget* modal) {
        *opened = modal->objectName();
        modal->findChild<QLineEdit*>("txtQuestion")->setText("again");
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QTest::keyClick(m_window, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(*opened, QStringLiteral("frmAtFirst"));
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // With the result in front, the tiles behind it take no click.
    clickTile(*m_window, 0);
    const QString answer = labelText(*m_window, "lblResult_1");
    clickTile(*m_window, 112);
    QCOMPARE(labelText(*m_window, "lblResult_1"), answer);
}

void tst_MainWindow::backAsksAgainWithAnEmptyBox()
{
    startWith(QStringLiteral("first question"));
    clickTile(*m_window, 0);

    // What the dialog found when it opened: its box's text and the page in front.
    auto seen = std::make_shared<QStringList>(QStringList{QStringLiteral("<not opened>")});
    QPointer<MainWindow> window = m_window;
    whenModalAppears([seen, window](QWidget* modal) {
        *seen = {modal->findChild<QLineEdit*>("txtQuestion")->text(),
                 window ? window->frontPage()->objectName() : QString()};
        modal->findChild<QLineEdit*>("txtQuestion")->setText("second question");
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdBack"), Qt::LeftButton);

    QTRY_COMPARE(*seen, QStringList({QString(), QStringLiteral("fraMain")}));
    QTRY_COMPARE(m_app->question(), QStringLiteral("second question"));
    clickTile(*m_window, 112);
    QCOMPARE(labelText(*m_window, "lblResult_0"), QStringLiteral("second question"));
}

void tst_MainWindow::questionAtStartClosedWithoutOk()
{
    auto openings = std::make_shared<int>(0);
    whenModalAppears([openings](QWidget* modal) {
        ++*openings;
        modal->close();
    });
    m_window = m_app->showMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_COMPARE(*openings, 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The dialog does not come back; the grid works with an empty question line.
    m_window->activateWindow();
    QCOMPARE(modalsOpenedWithin(300), QString());
    clickTile(*m_window, 0);
    QCOMPARE(labelText(*m_window, "lblResult_0"), QString());
    QCOMPARE(labelText(*m_window, "lblResult_1"), Oracle::answerText(1));
}

void tst_MainWindow::backThenClosedWithoutOkAsksExactlyOnceMore()
{
    startWith(QStringLiteral("kept question"));
    clickTile(*m_window, 0);

    // The dialog after Back, closed without OK, and the one that comes back, closed too.
    auto openings = std::make_shared<int>(0);
    auto closeIt = [openings](QWidget* modal) {
        ++*openings;
        modal->close();
    };
    whenModalAppears(closeIt);
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdBack"), Qt::LeftButton);
    QTRY_COMPARE(*openings, 1);
    whenModalAppears(closeIt);
    QTRY_COMPARE(*openings, 2);
    // ... and no third time.
    QCOMPARE(modalsOpenedWithin(600), QString());

    clickTile(*m_window, 4);
    QCOMPARE(labelText(*m_window, "lblResult_0"), QStringLiteral("kept question"));
}

void tst_MainWindow::aboutDoesNotReopenTheQuestion()
{
    startWith(QStringLiteral("q"));
    auto opened = std::make_shared<QString>();
    whenModalAppears([opened](QWidget* modal) {
        *opened = modal->objectName();
        modal->close();
    });
    m_window->findChild<QAction*>("mnuAbout")->trigger();
    QTRY_COMPARE(*opened, QStringLiteral("frmAbout"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(modalsOpenedWithin(300), QString());
}

void tst_MainWindow::linksOpenTheirPages_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("resultPage");
    QTest::addColumn<QString>("address");

    // Menu items
    QTest::newRow("mnuOnline") << "mnuOnline" << false << LinkLauncher::onlineHelpPage();
    QTest::newRow("mnuVisit") << "mnuVisit" << false << LinkLauncher::forumHomePage();
    QTest::newRow("mnuUpdate") << "mnuUpdate" << false << LinkLauncher::downloadPage();
    QTest::newRow("mnuDonate") << "mnuDonate" << false << LinkLauncher::donatePage();
    // Labels of the result page
    QTest::newRow("Label14") << "Label14" << true << LinkLauncher::forumHomePage();
    QTest::newRow("lblCobrand") << "lblCobrand" << true << LinkLauncher::coBrandPage();
    QTest::newRow("lblFullBrand") << "lblFullBrand" << true << LinkLauncher::fullBrandPage();
}

void tst_MainWindow::linksOpenTheirPages()
{
    QFETCH(QString, control);
    QFETCH(bool, resultPage);
    QFETCH(QString, address);

    startWith(QStringLiteral("q"));
    if (resultPage)
        clickTile(*m_window, 0);
    for (int time = 0; time < 2; ++time) {
        if (auto* action = m_window->findChild<QAction*>(control)) {
            action->trigger();
        } else {
            auto* label = m_window->findChild<QWidget*>(control);
            label->raise(); // both promotional labels share one rectangle
            QTest::mouseClick(label, Qt::LeftButton);
        }
    }
    QCOMPARE(m_fixture->openedAddresses(), QStringList({address, address}));
    QVERIFY(m_window->isVisible());
}

void tst_MainWindow::promoDraw_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("inFront");
    QTest::newRow("r = 0") << 0.0f << 1 << "lblCobrand";
    QTest::newRow("r = 0.25 rounds 2.5 to 2") << 0.25f << 2 << "lblFullBrand";
    QTest::newRow("r = 0.5") << 0.5f << 4 << "lblFullBrand";
    QTest::newRow("r = 0.75 rounds 5.5 to 6") << 0.75f << 6 << "lblFullBrand";
    QTest::newRow("r = 0.4 gives 3") << 0.4f << 3 << "lblCobrand";
    QTest::newRow("r above 11/12 gives 7") << 0.95f << 7 << "lblCobrand";
}

void tst_MainWindow::promoDraw()
{
    QFETCH(float, r);
    QFETCH(int, n);
    QFETCH(QString, inFront);

    // The draw happens at start-up, before the result page is first needed, or after.
    for (const bool pageBuiltFirst : {false, true}) {
        m_window = m_app->showMainWindow();
        if (pageBuiltFirst) {
            m_window->ensureResultPage();
            // Start from the other label in front, so "changes nothing" and "brings forward" differ.
            if (n != 7)
                (inFront == "lblCobrand" ? m_window->bringFullBrandToFront()
                                         : m_window->bringCoBrandToFront());
        }
        m_fixture->context->random.queueValues({r});
        m_app->drawPromotion();
        QCOMPARE(int(m_fixture->context->promoNumber), n);
        m_window->ensureResultPage();
        const QList<QWidget*> stack =
            m_window->findChild<QWidget*>("fraFullBrand")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(stack.last()->objectName(), inFront);
        // The label below is out of sight, of Tab and of screen readers.
        QVERIFY(!stack.last()->isHidden());
        QVERIFY(stack.first()->isHidden());
        delete m_window;
    }
}

void tst_MainWindow::longQuestionIsCutAndVerseLineWidens()
{
    const QString longQuestion =
        QStringLiteral("Will it ") +
        QString(300, u'x').replace(QStringLiteral("xxxxx"), QStringLiteral("word ")) + u'?';
    startWith(longQuestion);
    clickTile(*m_window, 5);
    auto* question = m_window->findChild<QLabel*>("lblResult_0");
    QCOMPARE(question->size(), QSize(504, 30));
    QCOMPARE(question->text(), longQuestion);
    // Only whole lines show: two lines of text, then nothing but background below them.
    const QImage shot = question->grab().toImage();
    const QColor background = shot.pixelColor(shot.width() - 1, shot.height() - 1);
    auto inkInRows = [&](int from, int to) {
        int ink = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += shot.pixelColor(x, y) != background;
        return ink;
    };
    const int lineHeight = question->fontMetrics().lineSpacing();
    // The boxes were fitted to DejaVu Sans, Debian's stand-in for Verdana, with 14-pixel lines.
    QCOMPARE(QFontInfo(question->font()).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(lineHeight, 14);
    QVERIFY2(inkInRows(0, lineHeight) > 0, "first line missing");
    QVERIFY2(inkInRows(lineHeight, 2 * lineHeight) > 0, "second line missing");
    QCOMPARE(inkInRows(2 * lineHeight, shot.height()), 0);
    auto* verse = m_window->findChild<QLabel*>("lblResult_2");
    QVERIFY(verse->width() >= verse->sizeHint().width());
    QCOMPARE(verse->height(), verse->sizeHint().height());
}

void tst_MainWindow::gridKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("keys"); // key codes, Ctrl+ added as Qt::ControlModifier bits
    QTest::addColumn<int>("to");

    QTest::newRow("right, right, down") << 0 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down} << 17;
    QTest::newRow("up from the middle") << 112 << QList<int>{Qt::Key_Up} << 97;
    QTest::newRow("home goes to the row's start") << 112 << QList<int>{Qt::Key_Home} << 105;
    QTest::newRow("end goes to the row's end") << 112 << QList<int>{Qt::Key_End} << 119;
    QTest::newRow("ctrl+end goes to the last tile")
        << 3 << QList<int>{Qt::Key_End | int(Qt::ControlModifier)} << 224;
    QTest::newRow("ctrl+home goes to the first tile")
        << 200 << QList<int>{Qt::Key_Home | int(Qt::ControlModifier)} << 0;
    // At an edge the arrows stop: nothing wraps to the other side.
    QTest::newRow("left at column 0") << 15 << QList<int>{Qt::Key_Left} << 15;
    QTest::newRow("right at column 14") << 29 << QList<int>{Qt::Key_Right} << 29;
    QTest::newRow("up in row 0") << 7 << QList<int>{Qt::Key_Up} << 7;
    QTest::newRow("down in row 14") << 217 << QList<int>{Qt::Key_Down} << 217;
}

void tst_MainWindow::gridKeys()
{
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, to);

    startWith(QStringLiteral("q"));
    SymbolGrid* symbols = grid(*m_window);
    symbols->setCurrentCell(from);
    symbols->setFocus(Qt::TabFocusReason);
    for (int key : keys)
        QTest::keyClick(symbols, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(symbols->currentCell(), to);
    // Moving consults nothing.
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
}

// A screen reader that reads focus changes late must not hear the grid take the focus
// between Back and the question box: the grid gets it back once the question is asked.
void tst_MainWindow::backGivesTheFocusToTheQuestionFirst()
{
    auto answer = [](const QString& question) {
        whenModalAppears([question](QWidget* modal) {
            QVERIFY(QTest::qWaitForWindowActive(modal));
            QTest::keyClicks(modal->focusWidget(), question);
            QTest::keyClick(modal->focusWidget(), Qt::Key_Tab);
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        });
    };
    answer(QStringLiteral("Will it rain?"));
    m_window = m_app->showMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    SymbolGrid* symbols = grid(*m_window);
    symbols->setFocus(Qt::TabFocusReason);
    symbols->setCurrentCell(17);
    QTest::keyClick(symbols, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdBack"));

    QStringList focusedInTurn;
    const QMetaObject::Connection recording =
        connect(qApp, &QApplication::focusChanged, [&focusedInTurn](QWidget*, QWidget* now) {
            if (now)
                focusedInTurn.append(now->objectName());
        });
    answer(QStringLiteral("And tomorrow?"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_app->question(), QStringLiteral("And tomorrow?"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_VERIFY2(symbols->hasFocus(), "the grid did not get the focus back");
    disconnect(recording);

    QVERIFY2(!focusedInTurn.isEmpty() && focusedInTurn.first() == QStringLiteral("txtQuestion"),
             qPrintable(focusedInTurn.join(u' ')));
    QCOMPARE(symbols->currentCell(), 17);
}

void tst_MainWindow::keyboardOnlyConsultation()
{
    // The question, typed: Tab from the box reaches OK, Enter presses it.
    auto typeQuestion = [](const QString& question) {
        whenModalAppears([question](QWidget* modal) {
            QVERIFY(QTest::qWaitForWindowActive(modal));
            QTest::keyClicks(modal->focusWidget(), question);
            QTest::keyClick(modal->focusWidget(), Qt::Key_Tab);
            QCOMPARE(modal->focusWidget()->objectName(), QStringLiteral("cmdOK"));
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        });
    };
    typeQuestion(QStringLiteral("Will it rain?"));
    m_window = m_app->showMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_COMPARE(m_app->question(), QStringLiteral("Will it rain?"));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // Tab enters the grid at the first tile; the arrows move; Enter consults.
    QTest::keyClick(m_window, Qt::Key_Tab);
    SymbolGrid* symbols = grid(*m_window);
    QVERIFY(symbols->hasFocus());
    QCOMPARE(symbols->currentCell(), 0);
    QTest::keyClick(symbols, Qt::Key_Right);
    QTest::keyClick(symbols, Qt::Key_Right);
    QTest::keyClick(symbols, Qt::Key_Down);
    QTest::keyClick(symbols, Qt::Key_Return);
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraResult"));
    QCOMPARE(labelText(*m_window, "lblResult_1"),
             Oracle::answerText(Oracle::AnswerCount)); // cell 17: 17 mod 9 = 8
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdBack"));

    // Tab goes on to the forum line, a link that Enter opens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label14"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_fixture->openedAddresses(), QStringList{LinkLauncher::forumHomePage()});

    // Back by keyboard, a new question, and Tab returns to the tile consulted; Space consults.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdBack"));
    typeQuestion(QStringLiteral("And tomorrow?"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_app->question(), QStringLiteral("And tomorrow?"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    if (!symbols->hasFocus())
        QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(symbols->hasFocus());
    QCOMPARE(symbols->currentCell(), 17);
    QTest::keyClick(symbols, Qt::Key_Left);
    QTest::keyClick(symbols, Qt::Key_Space);
    QCOMPARE(labelText(*m_window, "lblResult_0"), QStringLiteral("And tomorrow?"));
    QCOMPARE(labelText(*m_window, "lblResult_1"), Oracle::answerText(7)); // cell 16: 16 mod 9 = 7
}

void tst_MainWindow::tabOnTheResultPage_data()
{
    QTest::addColumn<bool>("fullBrand");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("reached");
    QTest::newRow("Tab, co-brand label in front")
        << false << int(Qt::Key_Tab) << QStringList{"Label14", "lblCobrand", "cmdBack"};
    QTest::newRow("Tab, full-brand label in front")
        << true << int(Qt::Key_Tab) << QStringList{"Label14", "lblFullBrand", "cmdBack"};
    QTest::newRow("Shift+Tab, co-brand label in front")
        << false << int(Qt::Key_Backtab) << QStringList{"lblCobrand", "Label14", "cmdBack"};
    QTest::newRow("Shift+Tab, full-brand label in front")
        << true << int(Qt::Key_Backtab) << QStringList{"lblFullBrand", "Label14", "cmdBack"};
}

// From Back, Tab goes to the forum line, then to the promotion in front and round to Back
// again: neither the grid page behind nor the promotion below takes the focus.
void tst_MainWindow::tabOnTheResultPage()
{
    QFETCH(bool, fullBrand);
    QFETCH(int, key);
    QFETCH(QStringList, reached);

    startWith(QStringLiteral("q"));
    if (fullBrand)
        m_window->bringFullBrandToFront();
    else
        m_window->bringCoBrandToFront();
    clickTile(*m_window, 17);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdBack"));
    QStringList focused;
    for (int i = 0; i < reached.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        focused.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(focused, reached);
}

void tst_MainWindow::screenReaderView_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("verseStart");
    QTest::addColumn<QString>("english");

    QTest::newRow("first tile") << 0 << QStringLiteral("सु, row 1, column 1") << QStringLiteral("सुनु सिय सत्य")
                                << QStringLiteral("Hear, Sita, our blessing is true:");
    // The long-a sign alone on a tile is named, or a screen reader would say nothing.
    QTest::newRow("lone vowel sign") << 99 << QStringLiteral("vowel sign aa (ा), row 7, column 10")
                                     << QStringLiteral("सुनु सिय सत्य")
                                     << QStringLiteral("Hear, Sita, our blessing is true:");
    QTest::newRow("last tile") << 224 << QStringLiteral("रे, row 15, column 15") << QString() << QString();
}

void tst_MainWindow::screenReaderView()
{
    QFETCH(int, cell);
    QFETCH(QString, name);
    QFETCH(QString, verseStart);
    QFETCH(QString, english);

    startWith(QStringLiteral("q"));
    QAccessibleInterface* symbols = accessible(grid(*m_window));
    QVERIFY(symbols);
    QCOMPARE(symbols->childCount(), 225);
    QAccessibleInterface* tile = symbols->child(cell);
    QVERIFY(tile);
    QCOMPARE(tile->role(), QAccessible::Button);
    QCOMPARE(tile->text(QAccessible::Name), name);
    QVERIFY(tile->actionInterface());
    QVERIFY(tile->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(tile->parent(), symbols);
    QCOMPARE(symbols->indexOfChild(tile), cell);
    QVERIFY(!tile->state().invisible);

    // On the grid page the result page is out of the screen reader's view altogether.
    if (QWidget* result = m_window->findChild<QWidget*>("fraResult"))
        QVERIFY(accessible(result)->state().invisible);

    clickTile(*m_window, cell);
    // Now the grid is behind: neither it nor its tiles are reported visible.
    QVERIFY(symbols->state().invisible);
    QVERIFY(tile->state().invisible);
    QVERIFY(!accessible(m_window->findChild<QWidget*>("fraResult"))->state().invisible);

    // The verse card says what it shows.
    QAccessibleInterface* card = accessible(m_window->findChild<QWidget*>("imgVeda"));
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Verse card"));
    if (!verseStart.isEmpty()) {
        const QString description = card->text(QAccessible::Description);
        QVERIFY2(description.startsWith(verseStart), qPrintable(description));
        QVERIFY2(description.contains(english), qPrintable(description));
    }

    // The links of the result page are links with a press action.
    QAccessibleInterface* forum = accessible(m_window->findChild<QWidget*>("Label14"));
    QCOMPARE(forum->role(), QAccessible::Link);
    QCOMPARE(forum->text(QAccessible::Name),
             QStringLiteral("The Most Popular Online Dunmere Discussion Forum. Click Here To Visit "
                            "www.orlavane.example Now."));
    forum->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_fixture->openedAddresses(), QStringList{LinkLauncher::forumHomePage()});
    // Back is announced as a push button.
    QCOMPARE(accessible(m_window->findChild<QWidget*>("cmdBack"))->role(), QAccessible::Button);
    QCOMPARE(accessible(m_window)->role(), QAccessible::Window);
}

void tst_MainWindow::pressingATileForAScreenReader()
{
    startWith(QStringLiteral("Shall I?"));
    QAccessibleInterface* tile = accessible(grid(*m_window))->child(15);
    tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraResult"));
    QCOMPARE(labelText(*m_window, "lblResult_1"), Oracle::answerText(6)); // cell 15: 15 mod 9 = 6
    // A tile of the page behind does nothing when pressed.
    tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    accessible(grid(*m_window))
        ->child(0)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(labelText(*m_window, "lblResult_1"), Oracle::answerText(6));
}

void tst_MainWindow::pagesAndPanelsForScreenReaders()
{
    startWith(QStringLiteral("Will it rain?"));
    clickTile(*m_window, 17);

    // No control of the window is announced as a frame, the word screen readers keep for
    // windows: the pages and the promotion box are containers they pass over, named by
    // what they hold.
    for (QWidget* widget : m_window->centralWidget()->findChildren<QWidget*>())
        QVERIFY2(accessible(widget)->role() != QAccessible::Border, qPrintable(widget->objectName()));
    const struct
    {
        const char* name;
        QAccessible::Role role;
        const char* spoken;
    } containers[] = {
        {"fraMain", QAccessible::Client, "Symbol grid"},
        {"fraResult", QAccessible::Client, "Result"},
        {"fraFullBrand", QAccessible::Client, "Promotion"},
        {"resultBox", QAccessible::Grouping, "Result of Your Query"},
    };
    for (const auto& container : containers) {
        QAccessibleInterface* iface = accessible(m_window->findChild<QWidget*>(container.name));
        QVERIFY2(iface, container.name);
        QCOMPARE(iface->role(), container.role);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(container.spoken));
    }

    // Back lies in the panel with the question, the answer and the reference, whose texts a
    // screen reader says when Back takes the focus; the page's other texts lie outside it.
    QAccessibleInterface* back = accessible(m_window->findChild<QWidget*>("cmdBack"));
    QCOMPARE(back->text(QAccessible::Name), QStringLiteral("Back"));
    QAccessibleInterface* panel = back->parent();
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Result of Your Query"));
    QStringList texts;
    for (int i = 0; i < panel->childCount(); ++i)
        if (panel->child(i)->role() == QAccessible::StaticText)
            texts.append(panel->child(i)->text(QAccessible::Name));
    texts.sort();
    QCOMPARE(texts, (QStringList{"In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)",
                                 "Reference", "Result of Your Query",
                                 "There is some doubt in completion of this task. Have faith in God and "
                                 "everything will be fine.",
                                 "Will it rain?", "Your Query"}));
    QCOMPARE(panel->parent()->text(QAccessible::Name), QStringLiteral("Result"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdBack"));
}

void tst_MainWindow::verseCardLineByLine()
{
    startWith(QStringLiteral("q"));
    clickTile(*m_window, 17); // verse 17 mod 9 = 8
    QWidget* card = m_window->findChild<QWidget*>("imgVeda");
    QAccessibleInterface* iface = accessible(card);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Verse card"));

    // One line of text for each line of the picture, top to bottom, each inside the card.
    const QStringList expected = {
        QStringLiteral("सुफल मनोरथ होहुँ तुम्हारे। रामु लखनु सुनि भए सुखारे॥"),
        QStringLiteral("SUPHALA MANORATHA HOHUṂ TUMHĀRE"),
        QStringLiteral("RĀMU LAKHANU SUNI BHAE SUKHĀRE"),
        QStringLiteral("May all the wishes of your heart bear fruit."),
        QStringLiteral("Rama and Lakshmana rejoiced to hear it."),
    };
    QCOMPARE(iface->childCount(), expected.size());
    const QRect onScreen(card->mapToGlobal(QPoint(0, 0)), card->size());
    int lastBottom = onScreen.top();
    for (int i = 0; i < expected.size(); ++i) {
        QAccessibleInterface* line = iface->child(i);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(line->text(QAccessible::Name), expected.at(i));
        QCOMPARE(line->parent(), iface);
        QCOMPARE(iface->indexOfChild(line), i);
        const QRect rect = line->rect();
        QVERIFY2(onScreen.contains(rect), qPrintable(expected.at(i)));
        QVERIFY2(rect.top() >= lastBottom && rect.height() > 0, qPrintable(expected.at(i)));
        lastBottom = rect.bottom() + 1;
        QCOMPARE(iface->childAt(rect.center().x(), rect.center().y()), line);
    }
    QCOMPARE(lastBottom, onScreen.bottom() + 1);
    // The description holds the same lines for readers that speak descriptions.
    QCOMPARE(iface->text(QAccessible::Description), expected.join(u'\n'));

    // Another tile, another card.
    m_app->consult(0);
    QCOMPARE(iface->child(4)->text(QAccessible::Name),
             QStringLiteral("the wish held in your heart will be fulfilled."));
}

void tst_MainWindow::copyPutsTheResultOnTheClipboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+C on Back") << "Ctrl+C";
    QTest::newRow("Ctrl+C on the forum link") << "Ctrl+C on link";
    QTest::newRow("context menu, Copy") << "menu";
}

void tst_MainWindow::copyPutsTheResultOnTheClipboard()
{
    QFETCH(QString, how);

    startWith(QStringLiteral("Will I pass my exam?"));
    // On the grid page Ctrl+C copies nothing, even once the result page behind it is prepared.
    m_window->ensureResultPage();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    grid(*m_window)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid(*m_window), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    clickTile(*m_window, 17);
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus->objectName(), QStringLiteral("cmdBack"));
    if (how == "Ctrl+C") {
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    } else if (how == "Ctrl+C on link") {
        QTest::keyClick(focus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Label14"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    } else {
        // The menu a right click or the Menu key brings up on the page.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  focus->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(focus, &request);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = m_window->findChild<QMenu*>("resultMenu")) && menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("&Copy"));
        QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(QKeySequence::Copy));
        menu->actions().first()->trigger();
        menu->close();
    }
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("Your Query: Will I pass my exam?\n"
                       "Result of Your Query: There is some doubt in completion of this task. Have faith in "
                       "God and everything will be fine.\n"
                       "सुफल मनोरथ होहुँ तुम्हारे। रामु लखनु सुनि भए सुखारे॥\n"
                       "SUPHALA MANORATHA HOHUṂ TUMHĀRE\n"
                       "RĀMU LAKHANU SUNI BHAE SUKHĀRE\n"
                       "May all the wishes of your heart bear fruit.\n"
                       "Rama and Lakshmana rejoiced to hear it.\n"
                       "Reference: In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)"));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
