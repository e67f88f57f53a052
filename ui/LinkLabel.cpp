/*
 * Makes a label act as a link. A left press and release inside it, or Enter, Return or Space with
 * no modifier but the keypad one, emits clicked(). m_pressed ties each release to a press that
 * began on the label. While focused, the label draws a dotted mark around its text. Screen readers
 * get LinkLabelAccessible from accessibleInterface, and its press action emits the same clicked().
 */
#include "ui/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// Screen readers meet a link: its text as name, and one action, press, that opens it.
class LinkLabelAccessible : public QAccessibleWidget
{
public:
    explicit LinkLabelAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty()) {
                const auto* label = static_cast<const QLabel*>(widget());
                // An accessible name set on the widget wins; otherwise rich text is reduced to
                // plain text, and simplified() folds whitespace, so "Visit\n  forum" becomes
                // "Visit forum".
                name = Qt::mightBeRichText(label->text())
                           ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                           : label->text();
                name = name.simplified();
            }
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        // A disabled label ignores the press action, as it ignores clicks.
        if (actionName == pressAction() && widget()->isEnabled())
            emit static_cast<LinkLabel*>(widget())->clicked();
    }
};

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the release; any other press clears m_pressed, so the next release
    // emits nothing.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // A release outside the label, or without a press first, is dropped.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Keys with another modifier, such as Ctrl+Space, go to QLabel unhandled; keypad Enter
        // still clicks.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            QLabel::keyPressEvent(event);
            return;
        }
        event->accept();
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The mark hugs the text (or picture), clipped to the label, so the label at rest
    // and its neighbours are drawn exactly as before.
    QRect mark = contentsRect();
    if (pixmap().isNull()) {
        const QRect textBox =
            fontMetrics().boundingRect(mark, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0),
                                       Qt::mightBeRichText(text()) ? QString() : text());
        // Rich text is measured as an empty string, and an empty box leaves the mark as the whole
        // contents rect.
        if (!textBox.isEmpty())
            mark = textBox.adjusted(-1, 0, 1, 0).intersected(rect());
    }
    // A dotted line in the text's own colour shows on every background the links sit on.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    // A one-pixel pen's rectangle covers one pixel more to the right and below, so the rectangle
    // is shrunk by one to stay inside the mark.
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
}

QAccessibleInterface* LinkLabel::accessibleInterface(const QString& className, QObject* object)
{
    // Other class names get nullptr, leaving them to other factories.
    if (className == QLatin1String("LinkLabel") && object && object->isWidgetType())
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}
