#pragma once

#include <QDialog>

class PushButton;
struct Session;

// The About dialog (frmAbout): program name and version, what the oracle is, and two links.
// OK is its default and cancel button, so Enter and Escape close it too; Tab goes from OK
// to the links, which Enter or Space opens.
//
// Controls by name: picIcon the program icon, Label2 the title, Label1 the description,
// lblHomePage the forum link, Label3 the promotion, lblCobrand its link, Line2 the rule,
// cmdOK m_okButton.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    PushButton* m_okButton = nullptr;
};
