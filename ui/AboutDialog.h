#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutDialog;
}
struct Session;

// The About dialog (frmAbout): program name and version, what the oracle is, and two links.
// OK is its default and cancel button, so Enter and Escape close it too; Tab goes from OK
// to the links, which Enter or Space opens.
//
// Its form, AboutDialog.ui, names the controls: picIcon the program icon, Label2 the title,
// Label1 the description, lblHomePage the forum link, Label3 the promotion, lblCobrand its
// link, Line2 the rule, cmdOK the OK button.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(Session& session, QWidget* parent = nullptr);
    ~AboutDialog() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The texts the form cannot hold (those with the site's names) and the look of every text.
    void styleTexts();

    const std::unique_ptr<Ui::AboutDialog> m_ui;
};
