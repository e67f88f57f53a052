#pragma once

class QAccessibleInterface;
class QTouchEvent;

#include <QWidget>

// The 15 x 15 grid of symbol tiles, painted in one piece from the tile sheet, tiles
// touching without gaps, as large as the widget allows. The mouse consults a tile by
// clicking it, a finger by lifting from the tile it went down on (never a touch of two
// fingers, or one the window system takes back). The keyboard reaches the grid as one
// Tab stop: the arrows move the current tile (stopping at the edges), Home and End go to
// the ends of the row, Ctrl+Home and Ctrl+End to the first and last tile, and Enter or
// Space consult the current tile when the key is released, as they press the program's
// buttons (a key that went down on one tile and comes up after the arrows moved on
// consults nothing). A focus mark shows the current tile while the grid has the focus
// from the keyboard; a mouse user never sees it.
// Screen readers see each tile as a push button named by its text and place, whose
// press action consults it. They hear the current tile as focused whenever the grid takes
// the focus, and again when Tab or a key at an edge leaves it where it was.
class SymbolGrid : public QWidget
{
    Q_OBJECT

public:
    // How screen readers meet a SymbolGrid (Accessibility::installAccessibleFactories installs it).
    static QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);
    explicit SymbolGrid(QWidget* parent = nullptr);
    ~SymbolGrid() override;

    // The tile the keyboard is on: where Tab enters the grid and what Enter consults.
    int currentCell() const { return m_current; }
    void setCurrentCell(int cell);

    // Where the tiles stand: the largest square of whole pixels per tile, at the widget's top
    // and in the middle across (all of the widget in the desktop form); where one tile
    // stands, and the tile under a point (-1 for none).
    QRect gridRect() const;
    QRect tileRect(int cell) const;
    int cellAt(const QPoint& point) const;
    // The spoken name of a tile: its text (a lone vowel sign named as such), row, column.
    static QString tileName(int cell);

signals:
    // A tile was clicked, or pressed from the keyboard or by a screen reader.
    void tileActivated(int cell);
    // The left mouse button, Enter or Space went down on a tile: a consultation of it may
    // follow on release.
    void tilePressed(int cell);

public slots:
    // Consults a tile as a click would; cells outside the grid are ignored.
    void activateTile(int cell);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void touchEvent(QTouchEvent* event);
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setKeyboardMarkShown(bool shown);
    void announceCurrent();
    void announceCurrentAfterFocusIn();
    void announceCurrentAgain();

    int m_current = 0;
    int m_pressedCell = -1;
    // The tile a lone finger went down on; -1 when none (or when a second finger came).
    int m_touchedCell = -1;
    // The tile on which Enter or Space went down, and that key; -1 and 0 when none is down.
    int m_keyPressedCell = -1;
    int m_pressedKey = 0;
    bool m_markShown = false;
};
