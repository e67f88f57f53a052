#pragma once

class QAccessibleInterface;

#include <QPointer>
#include <QString>
#include <QWidget>

struct Session;
class PushButton;
class QLabel;
class TextBox;

// frmNagScreen2, the last window of a run: a support appeal, a button that opens the
// forum, the product-family panel and a small referral form. It stays above other
// windows and deletes itself when closed. Closing it in any way asks to end the program.
//
// Controls by name, and the members that hold them:
//   Picture1        the program icon          Label1   the title
//   Label2          m_supportText             Check1   m_visitForumButton
//   cmdClose        m_exitButton              Frame2   the referral form's panel, holding
//     txtName m_senderName, txtEmail m_senderEmail, txtFriendName m_friendName,
//     txtFriendEmail m_friendEmail, cmdSubmit m_submitButton (the referral's message is fixed:
//     the form has no box for it)
//   Frame6          the product family's panel, holding Label3 (its text) and lblGoToHome (its link)
class ReferFriendWindow : public QWidget
{
    Q_OBJECT

public:
    // How screen readers meet a ReferFriendWindow (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    explicit ReferFriendWindow(Session& session, QWidget* parent = nullptr);

signals:
    // Exit was pressed or the window closed: the program should end.
    void quitRequested();
    // Submit stored the fields in Session::referral and they passed every check of the
    // referral request: the referral can be sent.
    void submitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void submit();
    // Empties the box that took the focus showing its placeholder.
    void clearPendingBox();
    QString placeholderOf(const QObject* box) const;
    QString boxText(const QObject* box) const;
    void setBoxText(QObject* box, const QString& text);

    Session& m_session;
    QLabel* m_supportText = nullptr;
    PushButton* m_visitForumButton = nullptr;
    PushButton* m_exitButton = nullptr;
    PushButton* m_submitButton = nullptr;
    TextBox* m_senderName = nullptr;
    TextBox* m_senderEmail = nullptr;
    TextBox* m_friendName = nullptr;
    TextBox* m_friendEmail = nullptr;
    // The box that had the focus when another window or a popup took it.
    QPointer<QObject> m_focusParkedIn;
    // The box to empty once its focus has been reported.
    QPointer<QObject> m_clearPending;
};
