#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

struct AppContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// frmNagScreen2, the last window of a run: a support appeal, a button that opens the
// forum, the product-family panel and a small referral form. It stays above other
// windows, deletes itself when closed, and closing it in any way ends the program.
class ReferFriendWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReferFriendWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void submit();
    void visitForum(bool checked);
    QString placeholderOf(const QObject* box) const;
    QString boxText(const QObject* box) const;
    void setBoxText(QObject* box, const QString& text);

    AppContext& m_context;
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
