#include "ui/MainWindow.h"

#include "oracle/Cell.h"
#include "oracle/Pictures.h"
#include "oracle/Verses.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "ui/AboutDialog.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/PushButton.h"
#include "ui/QuestionDialog.h"
#include "ui/SymbolGrid.h"
#include "ui/WholeLinesLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("QZ Kelvarin v1.0");

// What a screen reader says of a verse card: the verse, its transliteration, its English.
QString verseCardDescription(int verse)
{
    QStringList lines{Verses::text(verse)};
    lines += Verses::transliteration(verse);
    lines += Verses::rendering(verse);
    return lines.join(u'\n');
}

// How long after the question dialog opens the result page is prepared: long enough for
// the windows to reach the screen first, far shorter than typing a question.
constexpr int kPrepareDelayMs = 200;

} // namespace

MainWindow::MainWindow(Session& context, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kTitle);
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Look::verdana(8.25));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(530, 530);
    setCentralWidget(client);
    buildMenus();
    buildGridPage();
    // Fixed border: the window takes the size of the menu bar and the client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Load: the grid is in front. The result page is built when first needed, or once the
    // window and the question dialog are on screen (see openQuestionDialog), so that it
    // costs nothing on the way to the first picture.
    m_front = m_fraMain;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->setFont(Look::desktopFont());
    QAction* exit = file->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->setFont(Look::desktopFont());
    QAction* online = help->addAction(tr("&Online Help"));
    online->setObjectName(QStringLiteral("mnuOnline"));
    connect(online, &QAction::triggered, this, [this] { m_context.links.OpenOnlineHelpPage(); });
    QAction* visit = help->addAction(tr("&Visit Us Online"));
    visit->setObjectName(QStringLiteral("mnuVisit"));
    connect(visit, &QAction::triggered, this, [this] { m_context.links.OpenForumHomePage(); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    QAction* update = help->addAction(tr("Check for Software &Update"));
    update->setObjectName(QStringLiteral("mnuUpdate"));
    connect(update, &QAction::triggered, this, [this] { m_context.links.OpenDownloadPage(); });
    help->addSeparator()->setObjectName(QStringLiteral("mnuSep3"));
    QAction* about = help->addAction(tr("&About Software"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);

    // A menu-bar item without a menu of its own.
    QAction* donate = bar->addAction(tr("&Donate"));
    donate->setObjectName(QStringLiteral("mnuDonate"));
    connect(donate, &QAction::triggered, this, [this] { m_context.links.OpenDonatePage(); });
}

void MainWindow::buildGridPage()
{
    m_fraMain = new QFrame(centralWidget());
    m_fraMain->setObjectName(QStringLiteral("fraMain"));
    m_fraMain->setFrameStyle(QFrame::NoFrame);
    m_fraMain->setAutoFillBackground(true);
    m_fraMain->setBackgroundRole(QPalette::Button);
    Look::placeTwips(m_fraMain, 0, -100, 7950, 8050);

    m_grid = new SymbolGrid(m_fraMain);
    m_grid->move(Cell::tileRect(0).topLeft());
    m_grid->setCursor(Pictures::handCursor(devicePixelRatioF()));
    connect(m_grid, &SymbolGrid::tileActivated, this, &MainWindow::imgSymbols_Click);
}

void MainWindow::buildResultPage()
{
    m_fraResult = new QFrame(centralWidget());
    m_fraResult->setObjectName(QStringLiteral("fraResult"));
    m_fraResult->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_fraResult->setLineWidth(1);
    m_fraResult->setAutoFillBackground(true);
    m_fraResult->setBackgroundRole(QPalette::Base);
    Look::placeTwips(m_fraResult, -10, -100, 8025, 8050);

    const QColor purple(154, 54, 171);
    const QColor maroon(128, 0, 0);
    const QColor buttonText = palette().color(QPalette::ButtonText);
    const QCursor hand = Pictures::handCursor(devicePixelRatioF());

    auto* label14 = new LinkLabel(m_fraResult);
    label14->setObjectName(QStringLiteral("Label14"));
    label14->setText(tr("The Most Popular Online Dunmere Discussion Forum. Click Here To Visit %1 Now.")
                         .arg(SiteConfig::forumHostName()));
    label14->setFont(Look::verdana(8.25, true, true));
    Look::setTextColor(label14, Qt::black);
    Look::placeTwips(label14, 1342, 120, 5250, 435);
    Look::wrapInBox(label14, Qt::AlignHCenter | Qt::AlignTop);
    label14->setCursor(hand);
    connect(label14, &LinkLabel::clicked, this, [this] { m_context.links.OpenForumHomePage(); });

    auto* label0 = Look::makeLabel(
        m_fraResult, QStringLiteral("lblLabel_0"),
        tr("Kelvarin is a Vedic Oracle based on the religious book 'Ram Charit Manas' by poet %1.")
            .arg(tr("Goswami Tulsidas")),
        Look::verdana(8.25, true), purple);
    Look::placeTwips(label0, 75, 600, 7800, 405);
    Look::wrapInBox(label0, Qt::AlignHCenter | Qt::AlignTop);

    auto* label1 =
        Look::makeLabel(m_fraResult, QStringLiteral("lblLabel_1"),
                        tr("You can use this oracle as a guide to solve your problems and find a solution."),
                        Look::verdana(8.25, true), purple);
    Look::placeTwips(label1, 180, 1125, 7590, 195);
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* label2 = Look::makeLabel(m_fraResult, QStringLiteral("lblLabel_2"),
                                   tr("Chaupai in Hindi and English with Translation."),
                                   Look::verdana(14.25, true), QColor(85, 114, 31));
    Look::placeTwips(label2, 180, 1680, 7590, 345);
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_imgVeda = new QLabel(m_fraResult);
    m_imgVeda->setObjectName(QStringLiteral("imgVeda"));
    m_imgVeda->setScaledContents(true);
    m_imgVeda->setAccessibleName(tr("Verse card"));
    Look::placeTwips(m_imgVeda, 855, 2190, 5970, 1740);
    // The page starts with the card of the first position. Every consultation puts its own
    // card there before the page comes to the front, so the page takes that one only if it
    // is ever shown without (see bringToFront): preparing the page reads and stretches no
    // picture.
    m_startCardPending = true;

    struct Caption
    {
        const char* name;
        const char* text;
        int left, top, width, height;
    };
    const Caption captions[] = {
        {"lblLabel_5", QT_TR_NOOP("Your Query"), 180, 4320, 1095, 195},
        {"lblLabel_3", QT_TR_NOOP("Result of Your Query"), 180, 5160, 2010, 195},
        {"lblLabel_4", QT_TR_NOOP("Reference"), 180, 5880, 990, 195},
    };
    for (const Caption& caption : captions) {
        QLabel* label = Look::makeLabel(m_fraResult, QString::fromLatin1(caption.name), tr(caption.text),
                                        Look::verdana(8.25, true), maroon);
        Look::placeTwips(label, caption.left, caption.top, caption.width, caption.height);
        Look::sizeToText(label);
    }

    // The question and the answer: two lines in a fixed box; a longer text is cut off at
    // the bottom edge, after the last whole line. The verse line widens to fit its text.
    const int resultTops[] = {4515, 5355};
    for (int i = 0; i < 2; ++i) {
        auto* label = new WholeLinesLabel(m_fraResult);
        label->setObjectName(QStringLiteral("lblResult_%1").arg(i));
        label->setFont(Look::verdana(9, true));
        Look::setTextColor(label, buttonText);
        Look::placeTwips(label, 180, resultTops[i], 7560, 450);
        Look::wrapInBox(label, Qt::AlignLeft | Qt::AlignTop);
        m_lblResult.append(label);
    }
    setQuestionLine(tr("Your Question Will Be Here"));
    QLabel* verse = Look::makeLabel(m_fraResult, QStringLiteral("lblResult_2"), QString(),
                                    Look::verdana(9, true), buttonText);
    Look::placeTwips(verse, 180, 6075, 6750, 210);
    m_lblResult.append(verse);
    setAnswerLine(Oracle::answerText(Oracle::AnswerCount));
    setVerseLine(Oracle::verseReference(Oracle::AnswerCount));

    m_cmdBack = new PushButton(tr("&Back"), m_fraResult);
    m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
    m_cmdBack->setFont(Look::verdana(8.25));
    Look::placeTwips(m_cmdBack, 6867, 6720, 1000, 400);
    connect(m_cmdBack, &QPushButton::clicked, this, &MainWindow::cmdBack_Click);

    auto* fullBrandFrame = new QFrame(m_fraResult);
    fullBrandFrame->setObjectName(QStringLiteral("fraFullBrand"));
    fullBrandFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    fullBrandFrame->setAutoFillBackground(true);
    fullBrandFrame->setBackgroundRole(QPalette::Base);
    Look::placeTwips(fullBrandFrame, 67, 7125, 7800, 855);

    auto makePromo = [&](const QString& name, const QString& text) {
        auto* promo = new LinkLabel(fullBrandFrame);
        promo->setObjectName(name);
        promo->setText(text);
        promo->setTextFormat(Qt::PlainText);
        promo->setFont(Look::verdana(8.25, true, true));
        Look::setTextColor(promo, QColor(0, 0, 255));
        promo->setAutoFillBackground(true);
        promo->setBackgroundRole(QPalette::Base);
        Look::placeTwips(promo, 120, 165, 7545, 615);
        Look::wrapInBox(promo, Qt::AlignHCenter | Qt::AlignTop);
        return promo;
    };
    m_lblFullBrand =
        makePromo(QStringLiteral("lblFullBrand"),
                  tr("Home Business Opportunity. Start your own Internet business and make money online. "
                     "Get this software fully branded for your website. Click here for more details."));
    m_lblFullBrand->setCursor(hand);
    connect(m_lblFullBrand, &LinkLabel::clicked, this, [this] { m_context.links.OpenFullBrandPage(); });
    m_lblCobrand =
        makePromo(QStringLiteral("lblCobrand"),
                  tr("Co-brand this software for your site.  Increase loyalty and traffic to your site. "
                     "Put your site's name &  link here. See \"Help\" for details. Click Here for more "
                     "info on co-branding."));
    m_lblCobrand->setCursor(Pictures::handCursorMono(devicePixelRatioF()));
    connect(m_lblCobrand, &LinkLabel::clicked, this, [this] { m_context.links.OpenCoBrandPage(); });
    // As loaded the co-brand label lies in front, unless the promo draw has already chosen.
    showPromo(m_fullBrandInFront ? m_lblFullBrand : m_lblCobrand);

    // Tab after Back (the one control whose place is fixed): the forum line, then the promotion.
    setTabOrder(m_cmdBack, label14);
    setTabOrder(label14, m_lblCobrand);
    setTabOrder(m_lblCobrand, m_lblFullBrand);

    m_fraResult->hide();
    m_fraMain->raise();
}

void MainWindow::ensureResultPage()
{
    if (!m_fraResult)
        buildResultPage();
}

void MainWindow::prepareResultPage()
{
    ensureResultPage();
    // Drawing it once off screen lays out its texts and renders their glyphs now, which
    // would otherwise be most of the first click's time. It is drawn a strip at a time
    // into one small picture: a picture of the whole page would add a megabyte to the
    // program's peak memory.
    const qreal ratio = devicePixelRatioF();
    constexpr int StripHeight = 40;
    QPixmap strip(QSize(m_fraResult->width(), StripHeight) * ratio);
    strip.setDevicePixelRatio(ratio);
    for (int top = 0; top < m_fraResult->height(); top += StripHeight)
        m_fraResult->render(&strip, QPoint(), QRegion(0, top, m_fraResult->width(), StripHeight));
}

void MainWindow::setVerseCard(const QImage& card)
{
    ensureResultPage();
    m_startCardPending = false;
    m_imgVeda->setPixmap(QPixmap::fromImage(card));
}

void MainWindow::setQuestionLine(const QString& text)
{
    ensureResultPage();
    m_lblResult.at(0)->setText(text);
    Look::keepDevanagariInBox(m_lblResult.at(0));
}

void MainWindow::setAnswerLine(const QString& text)
{
    ensureResultPage();
    m_lblResult.at(1)->setText(text);
    Look::keepDevanagariInBox(m_lblResult.at(1));
}

void MainWindow::setVerseLine(const QString& text)
{
    ensureResultPage();
    QLabel* verse = m_lblResult.at(2);
    verse->setText(text);
    // One line that widens to fit its text.
    Look::sizeToText(verse);
}

void MainWindow::bringFullBrandToFront()
{
    m_fullBrandInFront = true;
    if (m_lblFullBrand)
        showPromo(m_lblFullBrand);
}

void MainWindow::bringCoBrandToFront()
{
    m_fullBrandInFront = false;
    if (m_lblCobrand)
        showPromo(m_lblCobrand);
}

void MainWindow::showPromo(LinkLabel* promo)
{
    // Both labels are opaque and share one box: the one on top is all the user sees. The one
    // below is hidden as well, so that Tab and screen readers meet only the visible one.
    LinkLabel* other = promo == m_lblCobrand ? m_lblFullBrand : m_lblCobrand;
    promo->show();
    promo->raise();
    other->hide();
}

void MainWindow::bringToFront(QFrame* page)
{
    ensureResultPage();
    QFrame* behind = page == m_fraMain ? m_fraResult : m_fraMain;
    // The page in front covers the whole client area. The one behind is hidden too: the
    // picture is the same, and it leaves the Tab order and the screen reader's view.
    const bool focusWasBehind = behind->isAncestorOf(QApplication::focusWidget());
    if (page == m_fraResult && m_startCardPending)
        if (const auto first = m_context.cards.card(VerseCardList::FirstPosition))
            setVerseCard(*first);
    page->show();
    page->raise();
    behind->hide();
    m_front = page;
    if (page == m_fraMain && focusWasBehind)
        m_grid->setFocus(Qt::OtherFocusReason);
}

void MainWindow::imgSymbols_Click(int index)
{
    // Fill the whole result first, so the page never shows a half-filled result.
    m_context.oracle.ConsultOracle(static_cast<qint16>(index), m_context.question, *this);
    if (Cell::isValid(index))
        m_imgVeda->setAccessibleDescription(verseCardDescription(Cell::verseNumber(index)));
    bringToFront(m_fraResult);
    // The keyboard user goes on from Back; Tab from there leads to the links.
    m_cmdBack->setFocus(Qt::OtherFocusReason);
}

void MainWindow::cmdBack_Click()
{
    m_context.questionShown = false;
    bringToFront(m_fraMain);
    openQuestionDialog();
}

void MainWindow::openQuestionDialog()
{
    QuestionDialog dialog(m_context, this);
    // Build the result page while the user reads and types, once the dialog is on screen,
    // so that neither the first picture nor the first click waits for it.
    if (!m_fraResult)
        QTimer::singleShot(kPrepareDelayMs, this, &MainWindow::prepareResultPage);
    dialog.exec();
    returnFromModal();
}

void MainWindow::showAbout()
{
    AboutDialog dialog(m_context, this);
    dialog.exec();
    returnFromModal();
}

// When a modal window of ours closes, this window becomes the active one again. Not every
// window system reports that activation (a bare X server does not), so it is done here;
// the flag logic makes a second activation harmless.
void MainWindow::returnFromModal()
{
    if (!isVisible())
        return;
    if (isActiveWindow())
        activated();
    else
        activateWindow();
}

void MainWindow::activated()
{
    // While one of our modal windows is open this window is not really the active one,
    // even if the window system reports it so for a moment.
    if (m_context.questionShown || QApplication::activeModalWidget())
        return;
    // Set the flag first: a dialog closed without OK must not come back more than once.
    m_context.questionShown = true;
    // Opening a modal dialog inside activation would re-enter the event loop mid-event.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            openQuestionDialog();
    });
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        Look::centreOnScreen(this);
        // The first showing makes this the active window. Without a window manager, or
        // with one that keeps focus elsewhere, no activation would arrive, so ask for it
        // and run the activation logic directly; a later activation event then finds the flag set.
        activateWindow();
        activated();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing never ends the program by itself: whoever listens shows the refer-a-friend window.
    event->accept();
    emit closed();
}
