#include "ui/Accessibility.h"

#include "ui/LinkLabel.h"
#include "ui/Panel.h"
#include "ui/ReferFriendWindow.h"
#include "ui/SymbolGrid.h"
#include "ui/TextBox.h"
#include "ui/VerseCard.h"

#include <QAccessible>
#include <QWidget>

namespace Accessibility {

void installAccessibleFactories()
{
    for (QAccessible::InterfaceFactory factory :
         {&LinkLabel::accessibleInterface, &Panel::accessibleInterface,
          &ReferFriendWindow::accessibleInterface, &SymbolGrid::accessibleInterface,
          &TextBox::accessibleInterface, &VerseCard::accessibleInterface})
        QAccessible::installFactory(factory);
}

QString withoutAccessKey(const QString& text)
{
    // A key written apart, "(&B)" at the end, goes with the space before it. (No regular
    // expression: the buttons of the first window are named at start-up.)
    QString name = text.trimmed();
    const qsizetype n = name.size();
    if (n >= 4 && name.at(n - 4) == u'(' && name.at(n - 3) == u'&' && name.at(n - 1) == u')' &&
        name.at(n - 2) != u'&' && !name.at(n - 2).isSpace())
        name = name.left(n - 4).trimmed();
    QString result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == u'&') {
            // "&&" stands for an ampersand; a single one marks the next letter.
            if (i + 1 < name.size() && name.at(i + 1) == u'&')
                result.append(name.at(++i));
            continue;
        }
        result.append(name.at(i));
    }
    return result;
}

void renewIdentities(QWidget* root)
{
    if (!QAccessible::isActive())
        return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets)
        if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
}

} // namespace Accessibility
