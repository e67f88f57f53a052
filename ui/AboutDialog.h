#pragma once

#include <QDialog>

class PushButton;
struct Session;

// The About dialog: program name and version, what the oracle is, and two links.
// OK is its default and cancel button, so Enter and Escape close it too; Tab goes from OK
// to the links, which Enter or Space opens.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(Session& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    PushButton* m_ok = nullptr;
};
