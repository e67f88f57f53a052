#include "ui/QuestionDialog.h"

#include "shell/SpaceTrim.h"
#include "ui/FixedSizeWindow.h"
#include "ui/Look.h"
#include "ui/MessageBox.h"
#include "ui/PushButton.h"
#include "ui/TextBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// The box takes any question a user may type or paste: QLineEdit's own bound, 32,767
// characters, would cut a long paste short.
constexpr int QuestionMaxLength = 32767 * 1024;

} // namespace

QuestionDialog::QuestionDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAtFirst"));
    setWindowTitle(Look::translatedProgramTitle());
    // Its own name, so that a screen reader tells the question from the other windows.
    setAccessibleName(tr("QZ Kelvarin: question"));
    setFixedSize(350, 240);
    FixedSizeWindow::install(this);
    setFont(Look::verdana(8.25));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    const QFont bold = Look::verdana(8.25, true);
    using Look::Fit;
    const Look::LabelRow labels[] = {
        {"Label1_0",
         tr("Close your eyes and take a deep breath. Think of the problem on hand with a calm mind."),
         {195, 60, 4875, 435},
         bold,
         QColor(36, 125, 70),
         Fit::WrapCentred},
        {"Label1_1",
         tr("Let the QZ Kelvarin help you find the answer."),
         {233, 585, 4785, 195},
         bold,
         QColor(154, 54, 171),
         Fit::SizeToTextCentred},
        {"Label1_2",
         tr("Life has many problems and issues. You may at times be confused on which path to choose."),
         {188, 870, 4875, 435},
         bold,
         QColor(68, 109, 217),
         Fit::WrapCentred},
        {"Label1_3",
         tr("Let the Oracle help you make the right decision."),
         {263, 1395, 4725, 195},
         bold,
         QColor(255, 0, 0),
         Fit::SizeToTextCentred},
        {"Label1_4",
         tr("Concentrate on Lord Ram and click on the Oracle. Ask questions only in the form of Yes / No."),
         {188, 1680, 4875, 435},
         bold,
         QColor(128, 128, 0),
         Fit::WrapCentred},
        {"Label1_5",
         tr("Please Enter Your Question"),
         {218, 2280, 2685, 195},
         bold,
         QColor(0, 0, 0),
         Fit::SizeToText},
    };
    QLabel* questionLabel = nullptr;
    for (const Look::LabelRow& row : labels)
        questionLabel = Look::addLabel(this, row);
    // Like every other text of the dialog, the last one is drawn from the top of its box.
    questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_question = new TextBox(this);
    m_question->setObjectName(QStringLiteral("txtQuestion"));
    // Flat: a one-pixel line instead of a sunken edge.
    m_question->setFlatBorder(true);
    m_question->setMaxLength(QuestionMaxLength);
    Look::placeTwips(m_question, 218, 2520, 4815, 300);
    // The last label, "Please Enter Your Question", names the box for screen readers.
    questionLabel->setBuddy(m_question);

    // Neither default nor cancel: Enter in the text box presses nothing; Enter or Space
    // on the focused button presses it.
    auto* ok = new PushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setFont(Look::verdana(8.25, true));
    Look::placeTwips(ok, 2160, 3000, 1000, 400);
    connect(ok, &QPushButton::clicked, this, &QuestionDialog::acceptQuestion);

    setTabOrder(m_question, ok);
    m_question->setFocus();
}

void QuestionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Look::centreOnScreen(this);
    m_question->setFocus();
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
    const QString question = trimmedOfSpaces(m_question->text());
    if (question.isEmpty()) {
        // The box keeps what was typed and has the focus again once the message is closed.
        MessageBox::critical(this, tr("Please Enter Your Question"), [box = QPointer<TextBox>(m_question)] {
            if (box)
                box->setFocus();
        });
        return;
    }
    emit questionAsked(question);
    accept();
}
