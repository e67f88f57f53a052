#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class QuestionDialog;
}

// The question dialog (frmAtFirst): a borderless modal window that asks for a yes/no
// question. OK with a non-blank question reports it (trimmed of spaces) with questionAsked()
// and closes the dialog as accepted; a blank one is refused with a message. There is no way
// to cancel it from inside.
//
// Its form, QuestionDialog.ui, names the controls: Label1_0 .. Label1_5 the six texts
// (Label1_5 names the box), txtQuestion the box, cmdOK the OK button; Shape1 is the border
// painted around it all.
class QuestionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuestionDialog(QWidget* parent = nullptr);
    ~QuestionDialog() override;

signals:
    // OK accepted a question: the text typed, trimmed of spaces.
    void questionAsked(const QString& question);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void acceptQuestion();

private:
    const std::unique_ptr<Ui::QuestionDialog> m_ui;
};
