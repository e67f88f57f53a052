#include "WidgetTestHelpers.h"
#include "oracle/Pictures.h"
#include "shell/LinkLauncher.h"
#include "ui/MainWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace TestHelpers;

namespace {

QWidget* tile(MainWindow& window, int cell)
{
    return window.findChild<QWidget*>(QStringLiteral("imgSymbols_%1").arg(cell));
}

QString labelText(MainWindow& window, const QString& name)
{
    return window.findChild<QLabel*>(name)->text();
}

// Answers the question dialog as soon as it opens.
void answerQuestionDialog(const QString& question)
{
    whenModalAppears([question](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("frmAtFirst"));
        modal->findChild<QLineEdit*>("txtQuestion")->setText(question);
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndPages();
    void resultPageLayout_data();
    void resultPageLayout();
    void tiles_data();
    void tiles();

    void clickingATileShowsItsResult_data();
    void clickingATileShowsItsResult();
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

private:
    std::unique_ptr<RecordingContext> m_fixture;
    QPointer<MainWindow> m_window;

    // Shows the main window and answers the question it asks on its first activation.
    void startWith(const QString& question);
};

void TestMainWindow::init()
{
    resetShutDownForTests();
    m_fixture = std::make_unique<RecordingContext>();
}

void TestMainWindow::cleanup()
{
    // Shut down, so closing the main window does not leave a refer-a-friend window behind.
    if (m_window) {
        ShutDown();
        delete m_window;
    }
    MessageBox::reset();
    const QStringList left = closeLeftoverWindows();
    resetShutDownForTests();
    m_fixture.reset();
    QCOMPARE(left, QStringList());
}

void TestMainWindow::startWith(const QString& question)
{
    m_window = new MainWindow(*m_fixture->context);
    answerQuestionDialog(question);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_COMPARE(m_fixture->context->question, question);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::windowAndPages()
{
    m_window = new MainWindow(*m_fixture->context);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("QZ Kelvarin v1.0"));
    QCOMPARE(m_window->centralWidget()->size(), QSize(530, 530));
    QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!m_window->windowIcon().isNull());

    auto* grid = m_window->findChild<QFrame*>("fraMain");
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
}

void TestMainWindow::resultPageLayout_data()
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

void TestMainWindow::resultPageLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    m_window = new MainWindow(*m_fixture->context);
    auto* widget = m_window->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->pos(), geometry.topLeft());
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

void TestMainWindow::tiles_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("row 0, column 0") << 0 << QPoint(2, 8);
    QTest::newRow("row 0, column 14") << 14 << QPoint(492, 8);
    QTest::newRow("row 1, column 0") << 15 << QPoint(2, 43);
    QTest::newRow("row 7, column 7") << 112 << QPoint(247, 253);
    QTest::newRow("row 14, column 14") << 224 << QPoint(492, 498);
}

void TestMainWindow::tiles()
{
    QFETCH(int, cell);
    QFETCH(QPoint, position);

    m_window = new MainWindow(*m_fixture->context);
    auto* label = qobject_cast<QLabel*>(tile(*m_window, cell));
    QVERIFY(label);
    QCOMPARE(label->geometry(), QRect(position, QSize(35, 35)));
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("fraMain"));
    QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             Pictures::tile(cell).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(label->accessibleName().contains(QStringLiteral("row %1").arg(cell / 15 + 1)));
}

void TestMainWindow::clickingATileShowsItsResult_data()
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

void TestMainWindow::clickingATileShowsItsResult()
{
    QFETCH(int, cell);
    QFETCH(int, answer);
    QFETCH(int, cardVerse);

    startWith(QStringLiteral("Shall I travel?"));
    QTest::mouseClick(tile(*m_window, cell), Qt::LeftButton);

    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraResult"));
    QCOMPARE(labelText(*m_window, "lblResult_0"), QStringLiteral("Shall I travel?"));
    QCOMPARE(labelText(*m_window, "lblResult_1"), Oracle::answerText(answer));
    QCOMPARE(labelText(*m_window, "lblResult_2"), Oracle::verseReference(answer));
    QCOMPARE(m_window->findChild<QLabel*>("imgVeda")->pixmap().toImage(), Pictures::card(cardVerse));
    // The page in front is the one drawn on screen.
    const QImage shot = m_window->centralWidget()->grab().toImage();
    QCOMPARE(shot.pixelColor(1, 300), m_window->palette().color(QPalette::Base));
}

void TestMainWindow::pageBehindTakesNoInput()
{
    startWith(QStringLiteral("q"));
    auto* back = m_window->findChild<QPushButton*>("cmdBack");
    // With the grid in front, the hidden Back button can take neither focus nor a click.
    QVERIFY(!back->isEnabled() || !back->isVisibleTo(m_window));
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(m_window, Qt::Key_Tab);
        QVERIFY(!back->hasFocus());
    }
    // Nor its access key: Back would ask for a new question, which must not happen.
    QString opened;
    whenModalAppears(
        [&opened](QWidget* modal) {
            opened = modal->objectName();
            modal->close();
        },
        1000);
    QTest::keyClick(m_window, Qt::Key_B, Qt::AltModifier);
    QTest::qWait(1100); // an access key presses its button after a short animation
    QCOMPARE(opened, QString());
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));

    // On the result page the same key does go Back.
    QTest::mouseClick(tile(*m_window, 0), Qt::LeftButton);
    whenModalAppears([&opened](QWidget* modal) {
        opened = modal->objectName();
        modal->findChild<QLineEdit*>("txtQuestion")->setText("again");
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QTest::keyClick(m_window, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(opened, QStringLiteral("frmAtFirst"));
    QCOMPARE(m_window->frontPage()->objectName(), QStringLiteral("fraMain"));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // With the result in front, the tiles behind it take no click.
    QTest::mouseClick(tile(*m_window, 0), Qt::LeftButton);
    const QString answer = labelText(*m_window, "lblResult_1");
    QTest::mouseClick(tile(*m_window, 112), Qt::LeftButton);
    QCOMPARE(labelText(*m_window, "lblResult_1"), answer);
}

void TestMainWindow::backAsksAgainWithAnEmptyBox()
{
    startWith(QStringLiteral("first question"));
    QTest::mouseClick(tile(*m_window, 0), Qt::LeftButton);

    QString boxText = QStringLiteral("<not opened>");
    bool gridInFront = false;
    whenModalAppears([&](QWidget* modal) {
        boxText = modal->findChild<QLineEdit*>("txtQuestion")->text();
        gridInFront = m_window->frontPage()->objectName() == QStringLiteral("fraMain");
        modal->findChild<QLineEdit*>("txtQuestion")->setText("second question");
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdBack"), Qt::LeftButton);

    QCOMPARE(boxText, QString());
    QVERIFY(gridInFront);
    QCOMPARE(m_fixture->context->question, QStringLiteral("second question"));
    QVERIFY(m_fixture->context->questionShown);
    QTest::mouseClick(tile(*m_window, 112), Qt::LeftButton);
    QCOMPARE(labelText(*m_window, "lblResult_0"), QStringLiteral("second question"));
}

void TestMainWindow::questionAtStartClosedWithoutOk()
{
    m_window = new MainWindow(*m_fixture->context);
    int openings = 0;
    whenModalAppears([&openings](QWidget* modal) {
        ++openings;
        modal->close();
    });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_COMPARE(openings, 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_fixture->context->questionShown);

    // The dialog does not come back; the grid works with an empty question line.
    m_window->activateWindow();
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
    QTest::mouseClick(tile(*m_window, 0), Qt::LeftButton);
    QCOMPARE(labelText(*m_window, "lblResult_0"), QString());
    QCOMPARE(labelText(*m_window, "lblResult_1"), Oracle::answerText(1));
}

void TestMainWindow::backThenClosedWithoutOkAsksExactlyOnceMore()
{
    startWith(QStringLiteral("kept question"));
    QTest::mouseClick(tile(*m_window, 0), Qt::LeftButton);

    int openings = 0;
    std::function<void(QWidget*)> closeIt = [&](QWidget* modal) {
        ++openings;
        modal->close();
        if (openings < 3)
            whenModalAppears(closeIt, 500);
    };
    whenModalAppears(closeIt);
    QTest::mouseClick(m_window->findChild<QPushButton*>("cmdBack"), Qt::LeftButton);
    QTRY_COMPARE(openings, 2);
    QTest::qWait(600);
    QCOMPARE(openings, 2);
    QVERIFY(m_fixture->context->questionShown);

    QTest::mouseClick(tile(*m_window, 4), Qt::LeftButton);
    QCOMPARE(labelText(*m_window, "lblResult_0"), QStringLiteral("kept question"));
}

void TestMainWindow::aboutDoesNotReopenTheQuestion()
{
    startWith(QStringLiteral("q"));
    QString opened;
    whenModalAppears([&opened](QWidget* modal) {
        opened = modal->objectName();
        modal->close();
    });
    m_window->findChild<QAction*>("mnuAbout")->trigger();
    QCOMPARE(opened, QStringLiteral("frmAbout"));
    QTest::qWait(100);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::linksOpenTheirPages_data()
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

void TestMainWindow::linksOpenTheirPages()
{
    QFETCH(QString, control);
    QFETCH(bool, resultPage);
    QFETCH(QString, address);

    startWith(QStringLiteral("q"));
    if (resultPage)
        QTest::mouseClick(tile(*m_window, 0), Qt::LeftButton);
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

void TestMainWindow::promoDraw_data()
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

void TestMainWindow::promoDraw()
{
    QFETCH(float, r);
    QFETCH(int, n);
    QFETCH(QString, inFront);

    m_window = new MainWindow(*m_fixture->context);
    // Start from the other label in front, so "changes nothing" and "brings forward" differ.
    if (n != 7)
        m_window->findChild<QWidget*>(inFront == "lblCobrand" ? "lblFullBrand" : "lblCobrand")->raise();
    m_fixture->context->random.queueValues({r});
    CoBrand_Randomize(*m_fixture->context, *m_window);
    QCOMPARE(int(m_fixture->context->intCoBrandRandomNumber), n);
    const QList<QWidget*> stack =
        m_window->findChild<QWidget*>("fraFullBrand")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(stack.last()->objectName(), inFront);
}

void TestMainWindow::longQuestionIsCutAndVerseLineWidens()
{
    const QString longQuestion =
        QStringLiteral("Will it ") +
        QString(300, u'x').replace(QStringLiteral("xxxxx"), QStringLiteral("word ")) + u'?';
    startWith(longQuestion);
    QTest::mouseClick(tile(*m_window, 5), Qt::LeftButton);
    auto* question = m_window->findChild<QLabel*>("lblResult_0");
    QCOMPARE(question->size(), QSize(504, 30));
    QCOMPARE(question->text(), longQuestion);
    auto* verse = m_window->findChild<QLabel*>("lblResult_2");
    QVERIFY(verse->width() >= verse->sizeHint().width());
    QCOMPARE(verse->height(), verse->sizeHint().height());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
