#pragma once

#include <QGroupBox>

// A navy panel with its caption in white on its top edge, over an etched border. Screen
// readers meet it as Qt's group box: a panel named by its caption.
class NavyFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit NavyFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
