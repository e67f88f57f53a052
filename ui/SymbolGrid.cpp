#include "ui/SymbolGrid.h"

#include "oracle/Cell.h"
#include "oracle/Verses.h"
#include "pictures/Pictures.h"
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTouchEvent>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The spoken name of a Devanagari sign that stands on a tile without a letter to carry it.
QString signName(QChar sign)
{
    switch (sign.unicode()) {
    case 0x093E:
        return SymbolGrid::tr("vowel sign aa");
    case 0x093F:
        return SymbolGrid::tr("vowel sign i");
    case 0x0940:
        return SymbolGrid::tr("vowel sign ii");
    case 0x0941:
        return SymbolGrid::tr("vowel sign u");
    case 0x0942:
        return SymbolGrid::tr("vowel sign uu");
    case 0x0947:
        return SymbolGrid::tr("vowel sign e");
    case 0x0948:
        return SymbolGrid::tr("vowel sign ai");
    case 0x094B:
        return SymbolGrid::tr("vowel sign o");
    case 0x094C:
        return SymbolGrid::tr("vowel sign au");
    case 0x0902:
        return SymbolGrid::tr("anusvara");
    case 0x0901:
        return SymbolGrid::tr("candrabindu");
    default:
        return SymbolGrid::tr("sign");
    }
}

class SymbolGridAccessible;

// One tile for a screen reader: a push button whose press consults it.
class TileAccessible : public Accessibility::PartAccessible, public QAccessibleActionInterface
{
public:
    TileAccessible(SymbolGrid* grid, int cell) : PartAccessible(grid), m_cell(cell) {}

    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? SymbolGrid::tileName(m_cell) : QString();
    }

    QRect rect() const override { return grid() ? onScreen(grid()->tileRect(m_cell)) : QRect(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!grid() || !grid()->isVisible()) {
            state.invisible = true;
            return state;
        }
        state.focusable = true;
        state.disabled = !grid()->isEnabled();
        state.focused = grid()->hasFocus() && grid()->currentCell() == m_cell;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& actionName) override
    {
        if (!grid() || !grid()->isEnabled() || !grid()->isVisible())
            return;
        if (actionName == pressAction()) {
            grid()->activateTile(m_cell);
        } else if (actionName == setFocusAction()) {
            grid()->setCurrentCell(m_cell);
            grid()->setFocus(Qt::OtherFocusReason);
        }
    }

private:
    SymbolGrid* grid() const { return static_cast<SymbolGrid*>(m_owner.data()); }

    int m_cell;
};

// The grid for a screen reader: a group of 225 tile buttons, row by row.
class SymbolGridAccessible : public QAccessibleWidget
{
public:
    explicit SymbolGridAccessible(SymbolGrid* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}

    ~SymbolGridAccessible() override
    {
        for (QAccessible::Id id : m_tileIds)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    SymbolGrid* grid() const { return static_cast<SymbolGrid*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return SymbolGrid::tr("Symbols");
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return Cell::Count; }

    QAccessibleInterface* child(int index) const override
    {
        if (!Cell::isValid(index))
            return nullptr;
        if (m_tileIds.empty())
            m_tileIds.assign(Cell::Count, 0);
        QAccessible::Id& id = m_tileIds[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new TileAccessible(grid(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_tileIds.size(); ++i)
            if (m_tileIds[i] && QAccessible::accessibleInterface(m_tileIds[i]) == child)
                return static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int cell = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
        return cell >= 0 ? child(cell) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        return grid()->hasFocus() ? child(grid()->currentCell()) : nullptr;
    }

    // Gives a tile a new identity: screen readers take it for an object they have not met
    // and speak it, where the same object reported focused again would be passed over.
    void renewChild(int index)
    {
        if (!Cell::isValid(index) || m_tileIds.empty())
            return;
        QAccessible::Id& id = m_tileIds[static_cast<std::size_t>(index)];
        if (id)
            QAccessible::deleteAccessibleInterface(std::exchange(id, 0));
    }

private:
    mutable std::vector<QAccessible::Id> m_tileIds;
};

} // namespace

SymbolGrid::SymbolGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgSymbols"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Touches come as they are, not as the mouse presses Qt would make of them (touchEvent).
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFixedSize(Pictures::TileSide * Cell::GridSize, Pictures::TileSide * Cell::GridSize);
}

SymbolGrid::~SymbolGrid() = default;

QRect SymbolGrid::gridRect() const
{
    // The largest square of whole pixels per tile, at the top and in the middle across: the
    // desktop form's grid fills its 525 pixels exactly, a compact form's takes the room its
    // layout gives.
    const int tile = std::max(1, std::min(width(), height()) / Cell::GridSize);
    const int side = tile * Cell::GridSize;
    return QRect((width() - side) / 2, 0, side, side);
}

QRect SymbolGrid::tileRect(int cell) const
{
    const QRect grid = gridRect();
    const int tile = grid.width() / Cell::GridSize;
    return QRect(grid.left() + Cell::column(cell) * tile, grid.top() + Cell::row(cell) * tile, tile, tile);
}

int SymbolGrid::cellAt(const QPoint& point) const
{
    const QRect grid = gridRect();
    if (!grid.contains(point))
        return -1;
    const int tile = grid.width() / Cell::GridSize;
    return Cell::at((point.y() - grid.top()) / tile, (point.x() - grid.left()) / tile);
}

QString SymbolGrid::tileName(int cell)
{
    QString text = Verses::tileText(cell);
    // A sign with no letter before it would be read out as nothing at all.
    if (!text.isEmpty() && text.front().isMark())
        text = QStringLiteral("%1 (%2)").arg(signName(text.front()), text);
    return tr("%1, row %2, column %3").arg(text).arg(Cell::row(cell) + 1).arg(Cell::column(cell) + 1);
}

void SymbolGrid::setCurrentCell(int cell)
{
    if (!Cell::isValid(cell) || cell == m_current)
        return;
    const int previous = m_current;
    m_current = cell;
    if (m_markShown) {
        update(tileRect(previous));
        update(tileRect(cell));
    }
    if (hasFocus())
        announceCurrent();
}

void SymbolGrid::activateTile(int cell)
{
    if (!Cell::isValid(cell))
        return;
    setCurrentCell(cell);
    emit tileActivated(cell);
}

void SymbolGrid::announceCurrent()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(m_current);
    QAccessible::updateAccessibility(&focus);
}

void SymbolGrid::announceCurrentAfterFocusIn()
{
    // Qt reports the grid itself as focused once its focus-in has been handled, and screen
    // readers follow the object reported last: the tile is reported after that.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                announceCurrent();
        },
        Qt::QueuedConnection);
}

void SymbolGrid::announceCurrentAgain()
{
    // A screen reader says nothing when the object it already follows is reported focused
    // again, so the tile is reported as a new one.
    if (!QAccessible::isActive())
        return;
    if (auto* grid = dynamic_cast<SymbolGridAccessible*>(QAccessible::queryAccessibleInterface(this)))
        grid->renewChild(m_current);
    announceCurrent();
}

void SymbolGrid::setKeyboardMarkShown(bool shown)
{
    if (shown == m_markShown)
        return;
    m_markShown = shown;
    update(tileRect(m_current));
}

bool SymbolGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touchEvent(static_cast<QTouchEvent*>(event));
        return true;
    default:
        break;
    }
    // Tab reaches the grid through focusNextPrevChild, never keyPressEvent: when the grid is
    // the only stop, focus stays here without a new focus-in, yet the user is on the keyboard.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && hasFocus()) {
            setKeyboardMarkShown(true);
            const bool handled = QWidget::event(event);
            // The grid is the only stop: the focus stayed, so say where it is.
            if (hasFocus())
                announceCurrentAgain();
            return handled;
        }
    }
    return QWidget::event(event);
}

void SymbolGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // At a device pixel ratio above 1 the 2x tiles are drawn down to the same size. Until
    // they are decoded, the first frames draw the 1x tiles up, smoothly, and the grid is
    // painted again when they are.
    const TileSheet sheet = Pictures::tileSheetNow(devicePixelRatioF(), this, [this] { update(); });
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sheet.devicePixelRatio() < devicePixelRatioF());
    const QRect grid = gridRect();
    if (grid != rect()) {
        // Around a compact form's grid: the page's own colour.
        painter.fillRect(rect(), palette().color(backgroundRole()));
    }
    sheet.draw(painter, grid);
    if (m_markShown && hasFocus() && event->rect().intersects(tileRect(m_current))) {
        // A dark frame on the tile's edge with a light one inside it, so the mark shows on
        // the gold borders and on light and dark tiles alike.
        const QRect tile = tileRect(m_current);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(QRectF(tile).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(QRectF(tile).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

void SymbolGrid::mousePressEvent(QMouseEvent* event)
{
    m_pressedCell = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    setKeyboardMarkShown(false);
    event->accept();
    if (m_pressedCell >= 0)
        emit tilePressed(m_pressedCell);
}

void SymbolGrid::touchEvent(QTouchEvent* event)
{
    // A finger consults the tile it lifts from, if it went down on that tile and no other
    // finger came down meanwhile. A touch that the window system takes back (the browser's
    // pinch zoom of the page, say) consults nothing: Qt would end the mouse press it made of
    // the touch with a release where the finger first went down, a click on that tile.
    event->accept();
    const QList<QEventPoint>& points = event->points();
    if (event->type() == QEvent::TouchCancel || points.size() != 1) {
        m_touchedCell = -1;
        return;
    }
    const QPoint at = points.first().position().toPoint();
    switch (event->type()) {
    case QEvent::TouchBegin:
        m_touchedCell = cellAt(at);
        setKeyboardMarkShown(false);
        if (m_touchedCell >= 0)
            emit tilePressed(m_touchedCell);
        break;
    case QEvent::TouchEnd: {
        const int touched = std::exchange(m_touchedCell, -1);
        if (touched >= 0 && cellAt(at) == touched)
            activateTile(touched);
        break;
    }
    default:
        break;
    }
}

void SymbolGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressedCell;
    m_pressedCell = -1;
    // A click is a press and a release over the same tile.
    if (pressed >= 0 && event->button() == Qt::LeftButton && cellAt(event->position().toPoint()) == pressed)
        activateTile(pressed);
    event->accept();
}

void SymbolGrid::keyPressEvent(QKeyEvent* event)
{
    const int row = Cell::row(m_current);
    const int column = Cell::column(m_current);
    const int last = Cell::GridSize - 1;
    const bool control = event->modifiers() & Qt::ControlModifier;
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        target = Cell::at(row, qMax(column - 1, 0));
        break;
    case Qt::Key_Right:
        target = Cell::at(row, qMin(column + 1, last));
        break;
    case Qt::Key_Up:
        target = Cell::at(qMax(row - 1, 0), column);
        break;
    case Qt::Key_Down:
        target = Cell::at(qMin(row + 1, last), column);
        break;
    case Qt::Key_Home:
        target = control ? 0 : Cell::at(row, 0);
        break;
    case Qt::Key_End:
        target = control ? Cell::Count - 1 : Cell::at(row, last);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        setKeyboardMarkShown(true);
        event->accept();
        // Down now, consulted on release; a held key's repeated presses change nothing.
        if (!event->isAutoRepeat()) {
            m_keyPressedCell = m_current;
            m_pressedKey = event->key();
            emit tilePressed(m_current);
        }
        return;
    default:
        break;
    }
    if (target < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    setKeyboardMarkShown(true);
    if (target == m_current)
        announceCurrentAgain(); // at the edge: the same tile once more, so the user hears it did not move
    else
        setCurrentCell(target);
}

void SymbolGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        setKeyboardMarkShown(true);
    update(tileRect(m_current));
    announceCurrentAfterFocusIn();
}

void SymbolGrid::keyReleaseEvent(QKeyEvent* event)
{
    if (m_keyPressedCell < 0 || event->key() != m_pressedKey) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    const int pressed = m_keyPressedCell;
    m_keyPressedCell = -1;
    m_pressedKey = 0;
    if (pressed == m_current)
        activateTile(pressed);
}

void SymbolGrid::focusOutEvent(QFocusEvent* event)
{
    // A key that went down here and comes up elsewhere consults nothing.
    m_keyPressedCell = -1;
    m_pressedKey = 0;
    QWidget::focusOutEvent(event);
    update(tileRect(m_current));
}

QAccessibleInterface* SymbolGrid::accessibleInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("SymbolGrid") && object && object->isWidgetType())
        return new SymbolGridAccessible(static_cast<SymbolGrid*>(object));
    return nullptr;
}
