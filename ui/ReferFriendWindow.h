#pragma once

class QAccessibleInterface;

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

struct Session;

namespace Ui {
class ReferFriendWindow;
}

// frmNagScreen2, the last window of a run: a support appeal, a button that opens the
// forum, the product-family panel and a small referral form. It stays above other
// windows and deletes itself when closed. Closing it in any way asks to end the program.
//
// Its form, ReferFriendWindow.ui, names the controls: Picture1 the program icon, Label1 the
// title, Label2 the support text, Check1 the button that opens the forum, cmdClose Exit;
// Frame2 the referral form's panel, holding txtName, txtEmail, txtFriendName and
// txtFriendEmail (the sender's and the friend's names and addresses) and cmdSubmit (the
// referral's message is fixed: the form has no box for it); Frame6 the product family's
// panel, holding Label3 (its text) and lblGoToHome (its link).
class ReferFriendWindow : public QWidget
{
    Q_OBJECT

public:
    // How screen readers meet a ReferFriendWindow (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    explicit ReferFriendWindow(Session& session, QWidget* parent = nullptr);
    ~ReferFriendWindow() override;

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
    // What the form cannot say, part by part: the window's flags, name, icon, font and
    // colours; the fonts, colours and fits of the texts; the boxes' placeholders and names.
    void setUpWindow();
    void setUpHeading();
    void setUpForumButton();
    void setUpReferralForm();
    void setUpProductFamily();
    // Reseeds the generator and shows the support text it draws.
    void showSupportText();

    void submit();
    // Empties the box that took the focus showing its placeholder.
    void clearPendingBox();
    QString placeholderOf(const QObject* box) const;
    QString boxText(const QObject* box) const;
    void setBoxText(QObject* box, const QString& text);

    Session& m_session;
    const std::unique_ptr<Ui::ReferFriendWindow> m_ui;
    // The box that had the focus when another window or a popup took it.
    QPointer<QObject> m_focusParkedIn;
    // The box to empty once its focus has been reported.
    QPointer<QObject> m_clearPending;
};
