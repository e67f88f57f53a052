#pragma once

#include <QLabel>

// A word-wrapping label of fixed size that shows only the lines that fit whole: a text
// longer than its box is cut after the last whole line, never through the middle of one.
// Screen readers still get the whole text.
class WholeLinesLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WholeLinesLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
