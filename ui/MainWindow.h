#pragma once

/*
 * The windows and how data flows through them:
 *
 *   MainWindow (frmMain): grid page fraMain with the SymbolGrid imgSymbols (225 tiles)
 *     tile click, Enter or screen-reader press (cell index) -> Oracle::consult
 *     -> ResultPage (fraResult, built on first need) as ResultView -> raised to the front
 *   QuestionDialog (frmAtFirst): writes Session::question and questionShown
 *   AboutDialog (frmAbout): shown modally from the Help menu
 *   ReferFriendWindow (frmNagScreen2): shown by app/ when the main window reports closed();
 *     reports submitted() and quitRequested() back to app/
 *
 * Pages are frames stacked on top of each other; the one behind is also hidden, so that
 * no click, key or screen reader reaches a control the user cannot see. A page that comes
 * to the front gets new accessible identities (see Accessibility::renewIdentities).
 *
 * The main window's controls by name, and the members that hold them:
 *   menuBar with mnuFile (mnuExit), mnuHelp (mnuOnline, mnuVisit, mnuSep2, mnuUpdate, mnuSep3,
 *     mnuAbout) and mnuDonate                     built by buildMenus, held by the menu bar
 *   fraMain      m_gridPage       the grid page
 *   imgSymbols   m_grid           the tiles (SymbolGrid)
 *   fraResult    m_resultPage     the result page (ResultPage names its own controls)
 */

#include <QMainWindow>

class QFrame;
class ResultPage;
class SymbolGrid;
struct Session;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);

    // Which promotion the result page shows (the promo draw picks it once per run).
    void bringFullBrandToFront();
    void bringCoBrandToFront();

    QFrame* frontPage() const { return m_frontPage; }
    // Builds the result page now if it has not been built yet (it is built on first need).
    void ensureResultPage();

signals:
    // The window was closed (menu, close box or system).
    void closed();

public slots:
    // Consults the tile of a cell and brings its result to the front.
    void consultTile(int cell);
    // Back: the grid comes to the front and the question dialog asks for a new question.
    void returnToGrid();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildGridPage();
    void prepareResultPage();
    void bringToFront(QFrame* page);
    void openQuestionDialog();
    void returnFromModal();
    void activated();
    void showAbout();

    Session& m_session;
    QFrame* m_gridPage = nullptr;
    ResultPage* m_resultPage = nullptr;
    QFrame* m_frontPage = nullptr;
    SymbolGrid* m_grid = nullptr;
    bool m_fullBrandInFront = false;
    bool m_centred = false;
};
