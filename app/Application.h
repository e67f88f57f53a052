#pragma once

/*
 * The program: one Application, made by main, composes the libraries below it and owns the
 * run, its windows and its flow.
 *
 *   main -> CommandLine (--help, --version: answered, the run ends here)
 *        -> AppContext (the seams: settings, clock, lock, links, random source)
 *        -> Application::start
 *             InstanceLock taken?  no -> "Application is already running" -> shutDown
 *             seed the random source -> update reminder (may ask, may open the download page)
 *             -> MainWindow shown -> promo draw
 *   MainWindow first shown      -> askQuestion (QuestionDialog; OK keeps the question)
 *   MainWindow::tileActivated   -> consult: Oracle::consult -> MainWindow::showResult
 *   MainWindow::backClicked     -> returnToGrid -> askQuestion (once more if closed unanswered)
 *   MainWindow::closed          -> showReferFriendWindow (unless the run is ending)
 *   ReferFriendWindow::submitted     -> sendReferral (the fields' checks again, browser)
 *   ReferFriendWindow::quitRequested -> shutDown -> event loop ends with status 0
 *
 * Windows (ui/) report what happened with signals and show what they are given; only this
 * object starts, steps and ends the run. Every dialog and message box is shown without
 * waiting for it: what follows runs when it closes.
 */

#include "app/AppContext.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class MainWindow;
class QuestionDialog;
class ReferFriendWindow;

class Application : public QObject
{
    Q_OBJECT

public:
    // The context lives as long as this object; a page that cannot be opened is said so
    // from now on, in a message box naming its host, above the window the user was using.
    explicit Application(AppContext& context, QObject* parent = nullptr);
    ~Application() override;

    // Start-up: the instance check, seeding, the update reminder, the main window and the
    // promo draw. Returns the main window once it is shown, or nullptr when another instance
    // is running (its message shown, then shutDown) or the reminder's question is still open.
    MainWindow* start();
    // True once shutDown has run.
    bool hasEnded() const { return m_ended; }

    // The question of the consultations, as the question dialog's OK last kept it.
    QString question() const { return m_question; }
    MainWindow* mainWindow() const;
    ReferFriendWindow* referFriendWindow() const;

    // The promo draw: n = round-half-even(6 r + 1) for a value 0 <= r < 1 of the random
    // source, kept as Session::promoNumber; 2, 4, 6 bring the full-brand label to the
    // front, 1, 3, 5 the co-brand label, 7 changes nothing.
    void drawPromotion();
    static int promoNumberFor(float r);

public slots:
    // The two top-level windows, shown and wired to the run.
    MainWindow* showMainWindow();
    ReferFriendWindow* showReferFriendWindow();
    // Opens the question dialog, unless it is open; `closed` runs once it has closed, told
    // whether OK kept a question.
    void askQuestion(const std::function<void(bool accepted)>& closed = {});
    // Consults a tile and shows its result.
    void consult(int cell);
    // Back: the grid comes to the front and the question is asked again, a second time when
    // the first is closed without OK.
    void returnToGrid();
    // The refer-a-friend window's Submit: the message of the first missing field, or the
    // referral address handed to the browser.
    void sendReferral();
    // Closes every open window (each one's close handling runs) and ends the event loop with
    // status 0. A call from a window's close handling during it does nothing more.
    void shutDown();

private:
    void continueAfterReminder();
    void reportLinkFailures();

    AppContext& m_context;
    QString m_question;
    QPointer<MainWindow> m_mainWindow;
    QPointer<ReferFriendWindow> m_referFriendWindow;
    QPointer<QuestionDialog> m_questionDialog;
    bool m_ended = false;
};
