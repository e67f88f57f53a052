#include "ui/TextBox.h"

#include "ui/Look.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

namespace TextBoxKeys {

bool isAltText(const QKeyEvent* event)
{
    if (!(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace TextBoxKeys

namespace {
// Shows a box's context menu as its base class would, in the desktop's font, as every menu.
void popUpContextMenu(QMenu* menu, const QPoint& at)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(Look::desktopFont());
    menu->popup(at);
}
} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void TextBox::setFlatBorder(bool flat)
{
    m_flatBorder = flat;
    setFrame(!flat);
    // The line takes one pixel on every side; the text keeps two more pixels from it
    // left and right, besides the box's own inner margin.
    setTextMargins(flat ? QMargins(3, 1, 3, 1) : QMargins());
    update();
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    popUpContextMenu(createStandardContextMenu(), event->globalPos());
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (TextBoxKeys::isAltText(event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!m_flatBorder)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        // The cut is a new edit of the document, so it waits until this one has finished.
        m_pendingPosition = position;
        m_pendingAdded = added;
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (m_pendingPosition >= 0)
            cutToMaxLength(std::exchange(m_pendingPosition, -1), m_pendingAdded);
    });
}

void MultiLineTextBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    cutToMaxLength(-1, 0);
}

void MultiLineTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    popUpContextMenu(createStandardContextMenu(event->pos()), event->globalPos());
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    if (TextBoxKeys::isAltText(event)) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::cutToMaxLength(int position, int added)
{
    if (m_maxLength <= 0 || m_cutting)
        return;
    QTextDocument* doc = document();
    // Every line break counts as one character, as in toPlainText(); the document's own
    // count holds one more, the closing paragraph separator.
    const auto length = [doc] { return doc->characterCount() - 1; };
    if (length() <= m_maxLength)
        return;

    m_cutting = true;
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();
    // The document reports a changed range that may start before the insertion (a whole
    // block, say); the editing cursor stands right after what was inserted. Cut the end of
    // the insertion, back to the start of the change at most.
    const int insertedEnd = textCursor().position();
    if (insertedEnd >= position && insertedEnd <= position + added) {
        int cutStart = qMax(position, insertedEnd - (length() - m_maxLength));
        if (cutStart > 0 && doc->characterAt(cutStart - 1).isHighSurrogate())
            --cutStart; // never keep half of a character outside the basic plane
        cursor.setPosition(cutStart);
        cursor.setPosition(insertedEnd, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Whatever else made the box too long (a text set from outside): its end goes.
    if (length() > m_maxLength) {
        int tailStart = m_maxLength;
        if (doc->characterAt(tailStart - 1).isHighSurrogate())
            --tailStart;
        cursor.setPosition(tailStart);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    m_cutting = false;
}
