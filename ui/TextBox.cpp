#include "ui/TextBox.h"

#include "ui/Look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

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

// The box as screen readers meet it: an editable text with its text, caret and selection.
// Unlike Qt's own, it reports the whole text as one run of text attributes. Qt's reports a
// run of no length at each offset, and a screen reader that joins the runs loses the last
// letter: Orca read "Ann" as "An" when the focus entered the box.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    TextBox* box() const { return static_cast<TextBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->displayText();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!box()->isReadOnly())
            box()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return box()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->displayText().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect rect = box()->characterRect(offset);
        return rect.isNull() ? rect : QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { box()->setCursorPosition(endIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // No attributes, from the start of the text to its end.
        *startOffset = 0;
        *endOffset = characterCount();
        if (offset < 0 || offset > *endOffset)
            *startOffset = *endOffset = offset;
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (box()->isReadOnly())
            return;
        QString whole = box()->text();
        whole.replace(startOffset, endOffset - startOffset, text);
        box()->setText(whole);
    }
};

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

QRect TextBox::characterRect(int offset) const
{
    const QString text = displayText();
    if (offset < 0 || offset >= text.size())
        return QRect();
    // From where the cursor stands now, scrolling included, by the widths of the letters between.
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int shift =
        metrics.horizontalAdvance(text.left(offset)) - metrics.horizontalAdvance(text.left(cursorPosition()));
    return QRect(cursor.center().x() + shift, cursor.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                 cursor.height());
}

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

QAccessibleInterface* TextBox::accessibleInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("TextBox") && object && object->isWidgetType())
        return new TextBoxAccessible(static_cast<TextBox*>(object));
    return nullptr;
}
