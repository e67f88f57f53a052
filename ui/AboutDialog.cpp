#include "ui/AboutDialog.h"

#include "pictures/Pictures.h"
#include "shell/ProgramInfo.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "ui/FixedSizeWindow.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/PushButton.h"

#include <QLabel>

namespace {
const QColor PaleYellow(0xFF, 0xFF, 0xC0);
const QColor LightCyan(0xBB, 0xF2, 0xF9);
} // namespace

AboutDialog::AboutDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Look::translatedProgramTitle());
    // Its own name, so that a screen reader tells this window from the others of the same title.
    setAccessibleName(tr("QZ Kelvarin: about"));
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    setFixedSize(367, 226);
    FixedSizeWindow::install(this);
    setFont(Look::verdana(8.25));
    Look::setBackground(this, QColor(0x40, 0x40, 0x40));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(Pictures::programIconPixmap());
    icon->setAccessibleName(ProgramInfo::name());
    Look::placeTwips(icon, 90, 120, 480, 480);
    icon->resize(icon->sizeHint());

    using Look::Fit;
    const QFont link = Look::verdana(8.25, false, true);
    const QCursor hand = Pictures::handCursor(devicePixelRatioF());
    Look::addLabel(this, {"Label2",
                          Look::translatedProgramTitle(),
                          {750, 120, 2655, 270},
                          Look::verdana(12, true),
                          QColor(0x80, 0xFF, 0x80),
                          Fit::SizeToText});
    //: %1 is the forum's host name.
    Look::addLabel(this, {"Label1",
                          tr("QZ Kelvarin is a Vedic Oracle based on the ancient text of Ramcharitramanas "
                             "written by Saint Goswami Tulsidas. This Oracle gives you divinely inspired "
                             "answers to your day-to-day problems. Find more Dunmere Softwares at %1.")
                              .arg(SiteConfig::forumHostName()),
                          {750, 390, 4665, 975},
                          Look::verdana(8.25),
                          PaleYellow,
                          Fit::Wrap});
    //: %1 is the forum's web address.
    LinkLabel* homePage =
        Look::addLink(this, {"lblHomePage",
                             tr("Click here to visit %1").arg(SiteConfig::forumHomeAddress()),
                             {1365, 1365, 4050, 195},
                             link,
                             LightCyan,
                             Fit::SizeToText});
    homePage->setCursor(hand);
    connect(homePage, &LinkLabel::clicked, this, [&session] { session.links.openForumHomePage(); });
    Look::addLabel(this, {"Label3",
                          tr("Home Business Opportunity. Start your own Internet business and make "
                             "money online. Get this software fully branded for your website."),
                          {90, 1800, 5325, 615},
                          Look::verdana(8.25, true),
                          PaleYellow,
                          Fit::Wrap});
    LinkLabel* details = Look::addLink(this, {"lblCobrand",
                                              tr("Click here for more details"),
                                              {3120, 2415, 2295, 195},
                                              link,
                                              LightCyan,
                                              Fit::SizeToText});
    details->setCursor(hand);
    connect(details, &LinkLabel::clicked, this, [&session] { session.links.openFullBrandPage(); });

    // Line2: a two-pixel cyan rule running past both side edges.
    auto* rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("Line2"));
    Look::setBackground(rule, QColor(0x00, 0xFF, 0xFF));
    rule->setGeometry(Look::twipsToPixels(-60), Look::twipsToPixels(2910) - 1,
                      Look::twipsToPixels(7200) - Look::twipsToPixels(-60), 2);

    // OK is the dialog's default button (Enter closes it wherever the focus is, except on
    // a link, which opens) and Escape closes it as a cancel button would.
    m_okButton = new PushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setFont(Look::verdana(8.25, true));
    m_okButton->setDefault(true);
    Look::placeTwips(m_okButton, 4155, 3000, 1260, 345);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // OK first, then the links in reading order.
    setTabOrder(m_okButton, homePage);
    setTabOrder(homePage, details);
    m_okButton->setFocus();
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Look::centreOnScreen(this);
    m_okButton->setFocus();
}
