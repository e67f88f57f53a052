#pragma once

#include <QDialog>

class TextBox;
struct Session;

// The question dialog (frmAtFirst): a borderless modal window that asks for a yes/no
// question. OK with a non-blank question stores it (trimmed of spaces) and sets the
// question-shown flag; there is no way to cancel it from inside.
//
// Controls by name: Label1_0 .. Label1_5 the six texts (Label1_5 names the box),
// txtQuestion m_question, cmdOK the OK button; Shape1 is the border painted around it all.
class QuestionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuestionDialog(Session& session, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void acceptQuestion();

private:
    Session& m_session;
    TextBox* m_question;
};
