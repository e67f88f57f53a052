#include "ui/MainWindow.h"

#include "oracle/Cell.h"
#include "oracle/Oracle.h"
#include "pictures/Pictures.h"
#include "shell/Session.h"
#include "ui/AboutDialog.h"
#include "ui/Accessibility.h"
#include "ui/FixedSizeWindow.h"
#include "ui/FormFactor.h"
#include "ui/Look.h"
#include "ui/Panel.h"
#include "ui/ResultPage.h"
#include "ui/SymbolGrid.h"
#include "ui_CompactMainWindow.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLayout>
#include <QMenu>
#include <QTimer>

namespace {

// How long after the question dialog opens the result page is prepared: long enough for
// the windows to reach the screen first, far shorter than typing a question.
constexpr int PrepareDelayMs = 200;

// The compact form's controls under the desktop form's names, with the desktop form's texts.
void setUpCompactForm(Ui::MainWindow& ui, QMainWindow* window)
{
    Ui::CompactMainWindow form;
    form.setupUi(window);
    ui.client = form.client;
    ui.fraMain = form.fraMain;
    ui.imgSymbols = form.imgSymbols;
    ui.menuBar = form.menuBar;
    ui.mnuFile = form.mnuFile;
    ui.mnuHelp = form.mnuHelp;
    ui.mnuExit = form.mnuExit;
    ui.mnuOnline = form.mnuOnline;
    ui.mnuVisit = form.mnuVisit;
    ui.mnuSep2 = form.mnuSep2;
    ui.mnuUpdate = form.mnuUpdate;
    ui.mnuSep3 = form.mnuSep3;
    ui.mnuAbout = form.mnuAbout;
    ui.mnuDonate = form.mnuDonate;
    ui.retranslateUi(window);
}

} // namespace

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_session(session), m_ui(std::make_unique<Ui::MainWindow>())
{
    if (FormFactor::compact()) {
        setUpCompactForm(*m_ui, this);
    } else {
        m_ui->setupUi(this);
        FixedSizeWindow::install(this);
        // Fixed border: the window takes the size of the menu bar and the client area.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    // The title is the program's name and version in every language.
    setWindowTitle(Look::programTitle());
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Look::verdana(8.25));
    setUpMenus();
    setUpGridPage();

    // Load: the grid is in front. The result page is built when first needed, or once the
    // window and the question dialog are on screen (prepareResultPageLater), so that it
    // costs nothing on the way to the first picture.
    m_frontPage = m_ui->fraMain;
}

MainWindow::~MainWindow() = default;

void MainWindow::setUpMenus()
{
    // The menus are windows of their own, in the desktop's font like every other menu.
    m_ui->mnuFile->setFont(Look::desktopFont());
    m_ui->mnuHelp->setFont(Look::desktopFont());
    connect(m_ui->mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(m_ui->mnuOnline, &QAction::triggered, this, [this] { m_session.links.openOnlineHelpPage(); });
    connect(m_ui->mnuVisit, &QAction::triggered, this, [this] { m_session.links.openForumHomePage(); });
    connect(m_ui->mnuUpdate, &QAction::triggered, this, [this] { m_session.links.openDownloadPage(); });
    connect(m_ui->mnuAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_ui->mnuDonate, &QAction::triggered, this, [this] { m_session.links.openDonatePage(); });
}

void MainWindow::setUpGridPage()
{
    // Screen readers pass over the page itself and meet the grid on it.
    m_ui->fraMain->setAccessibleName(tr("Symbol grid"));
    m_ui->fraMain->setBackgroundRole(QPalette::Button);
    m_ui->imgSymbols->setCursor(Pictures::handCursor(devicePixelRatioF()));
    connect(m_ui->imgSymbols, &SymbolGrid::tileActivated, this, &MainWindow::tileActivated);
    // The card is made between press and release, off the click's own time.
    connect(m_ui->imgSymbols, &SymbolGrid::tilePressed, this,
            [this](int cell) { m_cards.prepare(Cell::verseNumber(cell)); });
}

void MainWindow::ensureResultPage()
{
    if (m_resultPage)
        return;
    m_resultPage = new ResultPage(m_session, m_cards, m_ui->client);
    // A compact form lays its pages out one on top of the other.
    if (auto* pages = qobject_cast<QGridLayout*>(m_ui->client->layout()))
        pages->addWidget(m_resultPage, 0, 0);
    connect(m_resultPage, &ResultPage::backClicked, this, &MainWindow::backClicked);
    // The promo draw may have chosen before the page was built.
    if (m_fullBrandInFront)
        m_resultPage->showFullBrand(true);
    m_resultPage->hide();
    m_ui->fraMain->raise();
}

void MainWindow::prepareResultPage()
{
    ensureResultPage();
    // A layout places a hidden page nowhere: it is given the place it will have.
    if (m_resultPage->parentWidget()->layout())
        m_resultPage->setGeometry(m_ui->fraMain->geometry());
    m_resultPage->prepare();
}

void MainWindow::prepareResultPageLater()
{
    if (!m_resultPage)
        QTimer::singleShot(PrepareDelayMs, this, &MainWindow::prepareResultPage);
}

void MainWindow::bringFullBrandToFront()
{
    m_fullBrandInFront = true;
    if (m_resultPage)
        m_resultPage->showFullBrand(true);
}

void MainWindow::bringCoBrandToFront()
{
    m_fullBrandInFront = false;
    if (m_resultPage)
        m_resultPage->showFullBrand(false);
}

void MainWindow::bringToFront(QFrame* page)
{
    ensureResultPage();
    QFrame* behind = page == m_ui->fraMain ? static_cast<QFrame*>(m_resultPage) : m_ui->fraMain;
    // The page in front covers the whole client area. The one behind is hidden too: the
    // picture is the same, and it leaves the Tab order and the screen reader's view.
    const bool focusWasBehind = behind->isAncestorOf(QApplication::focusWidget());
    if (page == m_resultPage)
        m_resultPage->takeStartCardIfNoneSet();
    page->show();
    page->raise();
    // Before the focus moves into the page, which hiding the page behind may do.
    Accessibility::renewIdentities(page);
    behind->hide();
    m_frontPage = page;
    if (page == m_ui->fraMain && focusWasBehind)
        m_ui->imgSymbols->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showResult(const QString& question, const Consultation& consultation)
{
    // A press has started the card already; a screen reader's press action comes without one,
    // and then the card is made while the page is built and filled.
    m_cards.prepare(consultation.verse);
    ensureResultPage();
    // Fill the whole result first, so the page never shows a half-filled result.
    m_resultPage->show(question, consultation);
    bringToFront(m_resultPage);
    // The keyboard user goes on from Back; Tab from there leads to the links.
    m_resultPage->focusBackButton();
}

bool MainWindow::showGrid()
{
    // The focus leaves Back for no other control of this window until the question dialog
    // has come and gone: a screen reader that reads the focus moving to the grid late, after
    // the dialog came up, would name this window between the dialog and its question box.
    QWidget* focus = QApplication::focusWidget();
    const bool focusWasOnResult = focus && m_resultPage && m_resultPage->isAncestorOf(focus);
    if (focusWasOnResult)
        focus->clearFocus();
    bringToFront(m_ui->fraMain);
    return focusWasOnResult;
}

void MainWindow::focusGrid()
{
    m_ui->imgSymbols->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showAbout()
{
    auto* dialog = new AboutDialog(m_session, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // This window is the active one again once About is gone. Not every window system says
    // so (a bare X server does not), so it asks.
    connect(dialog, &QDialog::finished, this, [this] {
        if (isVisible() && !isActiveWindow())
            activateWindow();
    });
    dialog->open();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormFactor::place(this);
        // The first showing makes this the active window. Without a window manager, or with
        // one that keeps focus elsewhere, no activation would arrive, so it asks.
        activateWindow();
        emit firstShown();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The compact form's menu bar lies above the pages on a screen higher than wide, and
    // beside them on one wider than high, where the grid then takes the whole height.
    if (auto* body = qobject_cast<QBoxLayout*>(centralWidget()->layout()))
        body->setDirection(width() > height() ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing never ends the program by itself: whoever listens shows the refer-a-friend window.
    event->accept();
    emit closed();
}
