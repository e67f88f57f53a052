#include "ui/QuestionDialog.h"

#include "shell/Session.h"
#include "shell/SpaceTrim.h"
#include "ui/Look.h"
#include "ui/MessageBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

struct LabelLayout
{
    int left, top, width, height;
    const char* text;
    QColor color;
    bool wraps;
};

} // namespace

QuestionDialog::QuestionDialog(Session& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_context(context)
{
    setObjectName(QStringLiteral("frmAtFirst"));
    setWindowTitle(QStringLiteral("QZ Kelvarin v1.0"));
    setFixedSize(350, 240);
    setFont(Look::verdana(8.25));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    const LabelLayout labels[] = {
        {195, 60, 4875, 435,
         "Close your eyes and take a deep breath. Think of the problem on hand with a calm mind.",
         QColor(36, 125, 70), true},
        {233, 585, 4785, 195, "Let the QZ Kelvarin help you find the answer.", QColor(154, 54, 171), false},
        {188, 870, 4875, 435,
         "Life has many problems and issues. You may at times be confused on which path to choose.",
         QColor(68, 109, 217), true},
        {263, 1395, 4725, 195, "Let the Oracle help you make the right decision.", QColor(255, 0, 0), false},
        {188, 1680, 4875, 435,
         "Concentrate on Lord Ram and click on the Oracle. Ask questions only in the form of Yes / No.",
         QColor(128, 128, 0), true},
        {218, 2280, 2685, 195, "Please Enter Your Question", QColor(0, 0, 0), false},
    };
    int index = 0;
    for (const LabelLayout& layout : labels) {
        QLabel* label =
            Look::makeLabel(this, QStringLiteral("Label1_%1").arg(index), QString::fromUtf8(layout.text),
                            Look::verdana(8.25, true), layout.color);
        Look::placeTwips(label, layout.left, layout.top, layout.width, layout.height);
        const Qt::Alignment alignment =
            index == 5 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop;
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

    m_question = new QLineEdit(this);
    m_question->setObjectName(QStringLiteral("txtQuestion"));
    m_question->setFrame(false);
    // Flat: a one-pixel line instead of a sunken edge.
    m_question->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid palette(dark); padding: 0 2px; }"));
    m_question->setMaxLength(32767 * 1024);
    Look::placeTwips(m_question, 218, 2520, 4815, 300);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setFont(Look::verdana(8.25, true));
    // Neither default nor cancel: Enter in the text box must not press it.
    ok->setAutoDefault(false);
    ok->setDefault(false);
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
    // Escape must not close the dialog, and Enter has no default button to press.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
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
        MessageBox::critical(this, QStringLiteral("Please Enter Your Question"));
        m_question->setFocus();
        return;
    }
    m_context.question = trimmedOfSpaces(m_question->text());
    m_context.questionShown = true;
    accept();
}
