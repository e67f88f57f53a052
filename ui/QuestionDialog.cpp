#include "ui/QuestionDialog.h"

#include "shell/Session.h"
#include "shell/SpaceTrim.h"
#include "ui/Look.h"
#include "ui/MessageBox.h"
#include "ui/PushButton.h"
#include "ui/TextBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

struct LabelLayout
{
    int left, top, width, height;
    const char* text; // translated where it is shown
    QColor color;
    bool wraps;
};

// The label over the text box, which also names the box.
constexpr int QuestionLabelIndex = 5;

} // namespace

QuestionDialog::QuestionDialog(Session& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_context(context)
{
    setObjectName(QStringLiteral("frmAtFirst"));
    setWindowTitle(tr("QZ Kelvarin v1.0"));
    setFixedSize(350, 240);
    setFont(Look::verdana(8.25));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    const LabelLayout labels[] = {
        {195, 60, 4875, 435,
         QT_TR_NOOP("Close your eyes and take a deep breath. Think of the problem on hand with a calm mind."),
         QColor(36, 125, 70), true},
        {233, 585, 4785, 195, QT_TR_NOOP("Let the QZ Kelvarin help you find the answer."),
         QColor(154, 54, 171), false},
        {188, 870, 4875, 435,
         QT_TR_NOOP(
             "Life has many problems and issues. You may at times be confused on which path to choose."),
         QColor(68, 109, 217), true},
        {263, 1395, 4725, 195, QT_TR_NOOP("Let the Oracle help you make the right decision."),
         QColor(255, 0, 0), false},
        {188, 1680, 4875, 435,
         QT_TR_NOOP(
             "Concentrate on Lord Ram and click on the Oracle. Ask questions only in the form of Yes / No."),
         QColor(128, 128, 0), true},
        {218, 2280, 2685, 195, QT_TR_NOOP("Please Enter Your Question"), QColor(0, 0, 0), false},
    };
    int index = 0;
    QLabel* questionLabel = nullptr;
    for (const LabelLayout& layout : labels) {
        QLabel* label = Look::makeLabel(this, QStringLiteral("Label1_%1").arg(index), tr(layout.text),
                                        Look::verdana(8.25, true), layout.color);
        if (index == QuestionLabelIndex)
            questionLabel = label;
        Look::placeTwips(label, layout.left, layout.top, layout.width, layout.height);
        const Qt::Alignment alignment =
            index == QuestionLabelIndex ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop;
        if (layout.wraps) {
            Look::wrapInBox(label, alignment);
        } else {
            label->setAlignment(alignment);
            if (alignment & Qt::AlignHCenter)
                Look::sizeToTextCentred(label);
            else
                Look::sizeToText(label);
        }
        ++index;
    }

    m_question = new TextBox(this);
    m_question->setObjectName(QStringLiteral("txtQuestion"));
    // Flat: a one-pixel line instead of a sunken edge.
    m_question->setFlatBorder(true);
    m_question->setMaxLength(32767 * 1024);
    Look::placeTwips(m_question, 218, 2520, 4815, 300);
    // "Please Enter Your Question" names the box for screen readers.
    questionLabel->setBuddy(m_question);

    // Neither default nor cancel: Enter in the text box presses nothing; Enter or Space
    // on the focused button presses it.
    auto* ok = new PushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setFont(Look::verdana(8.25, true));
    Look::placeTwips(ok, 2160, 3000, 1000, 400);
    connect(ok, &QPushButton::clicked, this, &QuestionDialog::cmdOK_Click);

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

void QuestionDialog::cmdOK_Click()
{
    if (trimmedOfSpaces(m_question->text()).isEmpty()) {
        MessageBox::critical(this, tr("Please Enter Your Question"));
        m_question->setFocus();
        return;
    }
    m_context.question = trimmedOfSpaces(m_question->text());
    m_context.questionShown = true;
    accept();
}
