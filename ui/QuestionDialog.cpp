#include "ui/QuestionDialog.h"

#include "shell/SpaceTrim.h"
#include "ui/FixedSizeWindow.h"
#include "ui/FormFactor.h"
#include "ui/Look.h"
#include "ui/MessageBox.h"
#include "ui/PushButton.h"
#include "ui/TextBox.h"
#include "ui_CompactQuestionDialog.h"
#include "ui_QuestionDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// The box takes any question a user may type or paste: QLineEdit's own bound, 32,767
// characters, would cut a long paste short.
constexpr int QuestionMaxLength = 32767 * 1024;

// The compact form's controls under the desktop form's names, with the desktop form's texts.
void setUpCompactForm(Ui::QuestionDialog& ui, QDialog* dialog)
{
    Ui::CompactQuestionDialog form;
    form.setupUi(dialog);
    ui.Label1_0 = form.Label1_0;
    ui.Label1_1 = form.Label1_1;
    ui.Label1_2 = form.Label1_2;
    ui.Label1_3 = form.Label1_3;
    ui.Label1_4 = form.Label1_4;
    ui.Label1_5 = form.Label1_5;
    ui.txtQuestion = form.txtQuestion;
    ui.cmdOK = form.cmdOK;
    ui.retranslateUi(dialog);
}

} // namespace

QuestionDialog::QuestionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::QuestionDialog>())
{
    if (FormFactor::compact()) {
        setUpCompactForm(*m_ui, this);
    } else {
        m_ui->setupUi(this);
        FixedSizeWindow::install(this);
    }
    setWindowTitle(Look::translatedProgramTitle());
    // Its own name, so that a screen reader tells the question from the other windows.
    setAccessibleName(tr("QZ Kelvarin: question"));
    setFont(Look::verdana(8.25));
    setBackgroundRole(QPalette::Base);

    // What the form cannot say: the fonts of this machine, the colours, the lines that take
    // their text's size (centred ones around their designed centre).
    const QFont bold = Look::verdana(8.25, true);
    Look::styleLabel(m_ui->Label1_0, bold, QColor(36, 125, 70));
    Look::styleLabel(m_ui->Label1_1, bold, QColor(154, 54, 171), Look::Fit::SizeToTextCentred);
    Look::styleLabel(m_ui->Label1_2, bold, QColor(68, 109, 217));
    Look::styleLabel(m_ui->Label1_3, bold, QColor(255, 0, 0), Look::Fit::SizeToTextCentred);
    Look::styleLabel(m_ui->Label1_4, bold, QColor(128, 128, 0));
    Look::styleLabel(m_ui->Label1_5, bold, QColor(0, 0, 0), Look::Fit::SizeToText);
    m_ui->cmdOK->setFont(bold);

    // Flat: a one-pixel line instead of a sunken edge.
    m_ui->txtQuestion->setFlatBorder(true);
    m_ui->txtQuestion->setMaxLength(QuestionMaxLength);
    // Neither default nor cancel: Enter in the text box presses nothing; Enter or Space on the
    // focused button presses it.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QuestionDialog::acceptQuestion);
    m_ui->txtQuestion->setFocus();
}

QuestionDialog::~QuestionDialog() = default;

void QuestionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormFactor::place(this);
    m_ui->txtQuestion->setFocus();
}

void QuestionDialog::keyPressEvent(QKeyEvent* event)
{
    // There is no way to cancel: Escape does nothing. Enter arrives here only from the text
    // box, and the dialog has no default button for it to press.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QuestionDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Shape1: the dialog's only border, a one-pixel outline in the window-text colour.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QuestionDialog::acceptQuestion()
{
    const QString question = trimmedOfSpaces(m_ui->txtQuestion->text());
    if (question.isEmpty()) {
        // The box keeps what was typed and has the focus again once the message is closed.
        MessageBox::critical(this, tr("Please Enter Your Question"),
                             [box = QPointer<TextBox>(m_ui->txtQuestion)] {
                                 if (box)
                                     box->setFocus();
                             });
        return;
    }
    emit questionAsked(question);
    accept();
}
