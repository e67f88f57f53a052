#include "ui/FormFactor.h"

#include "shell/Platform.h"
#include "ui/Look.h"

#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace FormFactor {

namespace {

bool g_compact = false;

// A compact sheet follows its screen's size: set once per window.
const char* const FollowsScreen = "kelvarinSheetFollowsScreen";

void placeSheet(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A sheet whose contents scroll takes the screen's whole height.
    const bool scrolls = window->findChild<QScrollArea*>() != nullptr;
    const int wanted = scrolls                       ? area.height()
                       : window->hasHeightForWidth() ? window->heightForWidth(area.width())
                                                     : window->sizeHint().height();
    window->setGeometry(area.x(), area.y(), area.width(), std::clamp(wanted, 0, area.height()));
}

} // namespace

void chooseFor(const QScreen* screen)
{
    if (!Platform::AdaptsToSmallScreens || !screen)
        return;
    const QSize size = screen->geometry().size();
    g_compact = std::min(size.width(), size.height()) < CompactBelow;
}

bool compact()
{
    return g_compact;
}

void setCompact(bool compact)
{
    g_compact = compact;
}

int textPixels(int desktopPixels)
{
    if (!g_compact)
        return desktopPixels;
    // Desktop pixels -> compact pixels, straight between these: the body text (11) becomes
    // 16, the result's lines (12) 19, the headings (13 to 24) 20 to 25.
    static constexpr std::pair<int, int> Sizes[] = {{11, 16}, {12, 19}, {13, 20}, {19, 22}, {24, 25}};
    if (desktopPixels <= Sizes[0].first)
        return Sizes[0].second;
    for (std::size_t i = 1; i < std::size(Sizes); ++i) {
        const auto [from, to] = Sizes[i];
        if (desktopPixels <= from) {
            const auto [lowFrom, lowTo] = Sizes[i - 1];
            return static_cast<int>(
                std::lround(lowTo + qreal(to - lowTo) * (desktopPixels - lowFrom) / (from - lowFrom)));
        }
    }
    return std::end(Sizes)[-1].second;
}

void show(QWidget* window)
{
    if (!g_compact) {
        // As a normal window: a browser shows a window full screen unless told otherwise.
        window->showNormal();
        return;
    }
    // The browser's own bar is the page's title bar: the window needs none of its own.
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->showFullScreen();
}

void place(QWidget* window)
{
    if (!g_compact) {
        Look::centreOnScreen(window);
        return;
    }
    // A compact window covers the screen (show()); a compact dialog is a sheet.
    if (!qobject_cast<QDialog*>(window))
        return;
    placeSheet(window);
    if (QScreen* screen = window->screen(); screen && !window->property(FollowsScreen).toBool()) {
        window->setProperty(FollowsScreen, true);
        QObject::connect(screen, &QScreen::availableGeometryChanged, window, [window] {
            if (window->isVisible())
                placeSheet(window);
        });
    }
}

} // namespace FormFactor
