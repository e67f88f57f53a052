#pragma once

#include <QDialog>

class TextBox;
struct Session;

// The question dialog: a borderless modal window that asks for a yes/no question.
// OK with a non-blank question stores it (trimmed of spaces) and sets the
// question-shown flag; there is no way to cancel it from inside.
class QuestionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuestionDialog(Session& context, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void cmdOK_Click();

private:
    Session& m_context;
    TextBox* m_question;
};
