#pragma once

/*
 * The windows and how data flows through them:
 *
 *   MainWindow (frmMain): grid page fraMain with the SymbolGrid imgSymbols (225 tiles)
 *     tile click, Enter or screen-reader press (cell index) -> Oracle::ConsultOracle
 *     -> this window as ResultView (imgVeda, lblResult_0..2) -> result page fraResult
 *     raised to the front (built on first need)
 *   QuestionDialog (frmAtFirst): writes Session::question and questionShown
 *   AboutDialog (frmAbout): shown modally from the Help menu
 *   ReferFriendWindow (frmNagScreen2): shown by app/ when the main window reports closed();
 *     reports submitted() and quitRequested() back to app/
 *
 * Pages are frames stacked on top of each other; the one behind is also hidden, so that
 * no click, key or screen reader reaches a control the user cannot see.
 */

#include "oracle/Oracle.h"

#include <QList>
#include <QMainWindow>

class LinkLabel;
class PushButton;
class QFrame;
class QLabel;
class SymbolGrid;
struct Session;

class MainWindow : public QMainWindow, public ResultView
{
    Q_OBJECT

public:
    explicit MainWindow(Session& context, QWidget* parent = nullptr);

    // ResultView: what a consultation writes into the result page.
    void setVerseCard(const QImage& card) override;
    void setQuestionLine(const QString& text) override;
    void setAnswerLine(const QString& text) override;
    void setVerseLine(const QString& text) override;

    // Which promotional label is in front (the promo draw picks it once per run).
    void bringFullBrandToFront();
    void bringCoBrandToFront();

    QFrame* frontPage() const { return m_front; }
    // Builds the result page now if it has not been built yet (it is built on first need).
    void ensureResultPage();

signals:
    // The window was closed (menu, close box or system).
    void closed();

public slots:
    void imgSymbols_Click(int index);
    void cmdBack_Click();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildGridPage();
    void buildResultPage();
    void prepareResultPage();
    void bringToFront(QFrame* page);
    void showPromo(LinkLabel* promo);
    void openQuestionDialog();
    void returnFromModal();
    void activated();
    void showAbout();

    Session& m_context;
    QFrame* m_fraMain = nullptr;
    QFrame* m_fraResult = nullptr;
    QFrame* m_front = nullptr;
    QLabel* m_imgVeda = nullptr;
    QList<QLabel*> m_lblResult;
    LinkLabel* m_lblCobrand = nullptr;
    LinkLabel* m_lblFullBrand = nullptr;
    PushButton* m_cmdBack = nullptr;
    SymbolGrid* m_grid = nullptr;
    bool m_fullBrandInFront = false;
    // The result page still owes its start card (set when the page is first shown).
    bool m_startCardPending = false;
    bool m_centred = false;
};
