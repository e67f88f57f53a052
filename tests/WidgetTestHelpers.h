#pragma once

#include "app/AppContext.h"
#include "app/StartUp.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

// Shared fixtures of the widget tests.
namespace TestHelpers {

// A program-wide state whose links are recorded instead of opened.
struct RecordingContext
{
    std::unique_ptr<AppContext> context = std::make_unique<AppContext>();
    std::shared_ptr<QList<QUrl>> opened = std::make_shared<QList<QUrl>>();

    RecordingContext()
    {
        auto sink = opened;
        context->links = LinkLauncher([sink](const QUrl& url) {
            sink->append(url);
            return true;
        });
    }
    QStringList openedAddresses() const
    {
        QStringList result;
        for (const QUrl& url : *opened)
            result.append(url.toString(QUrl::FullyEncoded));
        return result;
    }
};

// Runs the action on the next modal widget that appears (a dialog's exec() blocks the
// test, so the answer must be scheduled before it opens). Gives up after the timeout.
inline void whenModalAppears(std::function<void(QWidget*)> action, int timeoutMs = 5000)
{
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action, timeoutMs] {
        *elapsed += 10;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Closes every top-level window still open; returns the names of those that were visible.
inline QStringList closeLeftoverWindows()
{
    QStringList left;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->inherits("QMenu")) {
            left.append(widget->objectName());
            widget->close();
        }
    }
    return left;
}

} // namespace TestHelpers
