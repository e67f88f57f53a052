#include "ui/Panel.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* panelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("Panel") && object && object->isWidgetType()) {
        auto* panel = static_cast<Panel*>(object);
        return new QAccessibleWidget(panel, panel->accessibleRole());
    }
    return nullptr;
}

} // namespace

Panel::Panel(QAccessible::Role role, QWidget* parent) : QFrame(parent), m_role(role)
{
    static const bool installed = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
