#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

struct Session;
class MultiLineTextBox;
class PushButton;
class QLabel;
class TextBox;

// frmNagScreen2, the last window of a run: a support appeal, a button that opens the
// forum, the product-family panel and a small referral form. It stays above other
// windows and deletes itself when closed. Closing it in any way asks to end the program.
class ReferFriendWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReferFriendWindow(Session& context, QWidget* parent = nullptr);

signals:
    // Exit was pressed or the window closed: the program should end.
    void quitRequested();
    // Submit stored the fields in Session::referral and they passed the window's own
    // checks (distinct, well-formed e-mail addresses): the referral can be sent.
    void submitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void submit();
    QString placeholderOf(const QObject* box) const;
    QString boxText(const QObject* box) const;
    void setBoxText(QObject* box, const QString& text);

    Session& m_context;
    QLabel* m_label2 = nullptr;
    PushButton* m_check1 = nullptr;
    PushButton* m_cmdClose = nullptr;
    PushButton* m_cmdSubmit = nullptr;
    TextBox* m_txtName = nullptr;
    TextBox* m_txtEmail = nullptr;
    TextBox* m_txtFriendName = nullptr;
    TextBox* m_txtFriendEmail = nullptr;
    MultiLineTextBox* m_txtMessage = nullptr;
    // The box that had the focus when another window or a popup took it.
    QPointer<QObject> m_focusParkedIn;
};
