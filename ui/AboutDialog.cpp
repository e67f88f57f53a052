#include "ui/AboutDialog.h"

#include "pictures/Pictures.h"
#include "shell/ProgramInfo.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "ui/FixedSizeWindow.h"
#include "ui/FormFactor.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/PushButton.h"
#include "ui_AboutDialog.h"
#include "ui_CompactAboutDialog.h"

#include <QLabel>
#include <QScrollArea>
#include <QScroller>

namespace {
const QColor DarkGrey(0x40, 0x40, 0x40);
const QColor PaleGreen(0x80, 0xFF, 0x80);
const QColor PaleYellow(0xFF, 0xFF, 0xC0);
const QColor LightCyan(0xBB, 0xF2, 0xF9);
const QColor Cyan(0x00, 0xFF, 0xFF);

// The compact form's controls under the desktop form's names, with the desktop form's texts.
void setUpCompactForm(Ui::AboutDialog& ui, QDialog* dialog)
{
    Ui::CompactAboutDialog form;
    form.setupUi(dialog);
    ui.picIcon = form.picIcon;
    ui.Label2 = form.Label2;
    ui.Label1 = form.Label1;
    ui.lblHomePage = form.lblHomePage;
    ui.Label3 = form.Label3;
    ui.lblCobrand = form.lblCobrand;
    ui.Line2 = form.Line2;
    ui.cmdOK = form.cmdOK;
    ui.retranslateUi(dialog);
    // A sheet without a frame; its column shows the dialog's own colour, and a finger drags it
    // up and down.
    dialog->setWindowFlag(Qt::FramelessWindowHint);
    form.scrollArea->viewport()->setAutoFillBackground(false);
    form.column->setAutoFillBackground(false);
    QScroller::grabGesture(form.scrollArea->viewport(), QScroller::TouchGesture);
}
} // namespace

AboutDialog::AboutDialog(Session& session, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::AboutDialog>())
{
    if (FormFactor::compact()) {
        setUpCompactForm(*m_ui, this);
    } else {
        m_ui->setupUi(this);
        FixedSizeWindow::install(this);
    }
    setWindowTitle(Look::translatedProgramTitle());
    // Its own name, so that a screen reader tells this window from the others of the same title.
    setAccessibleName(tr("QZ Kelvarin: about"));
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    setFont(Look::verdana(8.25));
    Look::setBackground(this, DarkGrey);
    m_ui->picIcon->setPixmap(Pictures::programIconPixmap());
    m_ui->picIcon->setAccessibleName(ProgramInfo::name());
    // Line2: a two-pixel cyan rule running past both side edges.
    Look::setBackground(m_ui->Line2, Cyan);
    styleTexts();

    const QCursor hand = Pictures::handCursor(devicePixelRatioF());
    m_ui->lblHomePage->setCursor(hand);
    connect(m_ui->lblHomePage, &LinkLabel::clicked, this, [&session] { session.links.openForumHomePage(); });
    m_ui->lblCobrand->setCursor(hand);
    connect(m_ui->lblCobrand, &LinkLabel::clicked, this, [&session] { session.links.openFullBrandPage(); });
    // OK is the dialog's default button (Enter closes it wherever the focus is, except on a
    // link, which opens) and Escape closes it as a cancel button would.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    m_ui->cmdOK->setFocus();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::styleTexts()
{
    m_ui->Label2->setText(Look::translatedProgramTitle());
    //: %1 is the forum's host name.
    m_ui->Label1->setText(tr("QZ Kelvarin is a Vedic Oracle based on the ancient text of Ramcharitramanas "
                             "written by Saint Goswami Tulsidas. This Oracle gives you divinely inspired "
                             "answers to your day-to-day problems. Find more Dunmere Softwares at %1.")
                              .arg(SiteConfig::forumHostName()));
    //: %1 is the forum's web address.
    m_ui->lblHomePage->setText(tr("Click here to visit %1").arg(SiteConfig::forumHomeAddress()));

    using Look::Fit;
    const QFont link = Look::verdana(8.25, false, true);
    Look::styleLabel(m_ui->Label2, Look::verdana(12, true), PaleGreen, Fit::SizeToText);
    Look::styleLabel(m_ui->Label1, Look::verdana(8.25), PaleYellow);
    Look::styleLabel(m_ui->lblHomePage, link, LightCyan, Fit::SizeToText);
    Look::styleLabel(m_ui->Label3, Look::verdana(8.25, true), PaleYellow);
    Look::styleLabel(m_ui->lblCobrand, link, LightCyan, Fit::SizeToText);
    m_ui->cmdOK->setFont(Look::verdana(8.25, true));
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormFactor::place(this);
    m_ui->cmdOK->setFocus();
}
