#pragma once

/*
 * The windows and how data flows through them:
 *
 *   MainWindow (frmMain): grid page fraMain with the SymbolGrid imgSymbols (225 tiles)
 *     tile click, Enter or screen-reader press -> tileActivated(cell) -> app/ consults
 *     -> showResult(question, Consultation) -> ResultPage (fraResult) filled, then in front
 *     a press on a tile -> VerseCards::prepare: the card is made before the click ends
 *     Back -> backClicked() -> app/ -> showGrid, and the question is asked again
 *   QuestionDialog (frmAtFirst): reports the question OK accepted with questionAsked()
 *   AboutDialog (frmAbout): opened, modal, from the Help menu
 *   ReferFriendWindow (frmNagScreen2): shown by app/ when the main window reports closed();
 *     reports submitted() and quitRequested() back to app/
 *
 * Pages are frames stacked on top of each other; the one behind is also hidden, so that
 * no click, key or screen reader reaches a control the user cannot see. A page that comes
 * to the front gets new accessible identities (see Accessibility::renewIdentities).
 *
 * The main window's form, MainWindow.ui, names its controls:
 *   menuBar with mnuFile (mnuExit), mnuHelp (mnuOnline, mnuVisit, mnuSep2, mnuUpdate, mnuSep3,
 *     mnuAbout) and mnuDonate, an item without a menu
 *   client       the client area, 530 x 530 pixels
 *   fraMain      the grid page
 *   imgSymbols   the tiles (SymbolGrid)
 * The result page, fraResult (ResultPage, which names its own controls), is
 * built on first need and held by m_resultPage.
 *
 * Each window has a compact form too (Compact*.ui), which a phone's screen takes (see
 * FormFactor): the same controls by the same names, with the desktop form's texts, in
 * layouts. The window's class sets up one form or the other; the rest of its code serves both.
 */

#include "pictures/VerseCards.h"

#include <QMainWindow>

#include <memory>

struct Consultation;
class QFrame;
class ResultPage;
struct Session;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Which promotion the result page shows (the promo draw picks it once per run).
    void bringFullBrandToFront();
    void bringCoBrandToFront();

    QFrame* frontPage() const { return m_frontPage; }
    // Builds the result page now if it has not been built yet (it is built on first need).
    void ensureResultPage();
    // Builds the result page a moment from now, once the windows are on screen, so that
    // neither the first picture nor the first click waits for it.
    void prepareResultPageLater();

    // Fills the result page with a consultation and brings it to the front; the keyboard
    // user goes on from Back.
    void showResult(const QString& question, const Consultation& consultation);
    // Brings the grid to the front. True when the keyboard focus was on the result page:
    // it then waits for focusGrid() and goes to no other control of this window meanwhile.
    bool showGrid();
    void focusGrid();

signals:
    // The window was closed (menu, close box or system).
    void closed();
    // The window has been shown for the first time.
    void firstShown();
    // A tile was clicked, or pressed from the keyboard or by a screen reader.
    void tileActivated(int cell);
    // Back was pressed on the result page.
    void backClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpMenus();
    void setUpGridPage();
    void prepareResultPage();
    void bringToFront(QFrame* page);
    void showAbout();

    Session& m_session;
    VerseCards m_cards;
    const std::unique_ptr<Ui::MainWindow> m_ui;
    ResultPage* m_resultPage = nullptr;
    QFrame* m_frontPage = nullptr;
    bool m_fullBrandInFront = false;
    bool m_shown = false;
};
