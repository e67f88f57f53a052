/*
 * Gives screen readers each Panel as a plain accessible widget carrying the role the panel holds
 * when that interface is made.
 */
#include "ui/Panel.h"

#include <QAccessibleWidget>

Panel::Panel(QWidget* parent) : QFrame(parent) {}

QAccessibleInterface* Panel::accessibleInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("Panel") && object && object->isWidgetType()) {
        auto* panel = static_cast<Panel*>(object);
        return new QAccessibleWidget(panel, panel->accessibleRole());
    }
    return nullptr;
}
