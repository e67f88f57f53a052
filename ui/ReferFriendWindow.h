#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

struct Session;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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
    void visitForum(bool checked);
    QString placeholderOf(const QObject* box) const;
    QString boxText(const QObject* box) const;
    void setBoxText(QObject* box, const QString& text);

    Session& m_context;
    QLabel* m_label2 = nullptr;
    QPushButton* m_check1 = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdSubmit = nullptr;
    QLineEdit* m_txtName = nullptr;
    QLineEdit* m_txtEmail = nullptr;
    QLineEdit* m_txtFriendName = nullptr;
    QLineEdit* m_txtFriendEmail = nullptr;
    QPlainTextEdit* m_txtMessage = nullptr;
    // The box that had the focus when another window or a popup took it.
    QPointer<QObject> m_focusParkedIn;
};
