#include "ui/AboutDialog.h"

#include "oracle/Pictures.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/PushButton.h"

#include <QLabel>

namespace {
const QColor kPaleYellow(0xFF, 0xFF, 0xC0);
const QColor kLightCyan(0xBB, 0xF2, 0xF9);
} // namespace

AboutDialog::AboutDialog(Session& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("QZ Kelvarin v1.0"));
    setWindowIcon(Pictures::windowIcon(devicePixelRatioF()));
    setFixedSize(367, 226);
    setFont(Look::verdana(8.25));
    Look::setBackground(this, QColor(0x40, 0x40, 0x40));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(Pictures::programIconPixmap());
    icon->setAccessibleName(tr("QZ Kelvarin"));
    Look::placeTwips(icon, 90, 120, 480, 480);
    icon->resize(icon->sizeHint());

    QLabel* title = Look::makeLabel(this, QStringLiteral("Label2"), tr("QZ Kelvarin v1.0"),
                                    Look::verdana(12, true), QColor(0x80, 0xFF, 0x80));
    Look::placeTwips(title, 750, 120, 2655, 270);
    Look::sizeToText(title);

    //: %1 is the forum's host name.
    auto* description = new QLabel(
        tr("QZ Kelvarin is a Vedic Oracle based on the ancient text of Ramcharitramanas written by "
           "Saint Goswami Tulsidas. This Oracle gives you divinely inspired answers to your day-to-day "
           "problems. Find more Dunmere Softwares at %1.")
            .arg(SiteConfig::forumHostName()),
        this);
    description->setObjectName(QStringLiteral("Label1"));
    Look::setTextColor(description, kPaleYellow);
    Look::placeTwips(description, 750, 390, 4665, 975);
    Look::wrapInBox(description, Qt::AlignLeft | Qt::AlignTop);

    auto* homePage = new LinkLabel(this);
    homePage->setObjectName(QStringLiteral("lblHomePage"));
    //: %1 is the forum's web address.
    homePage->setText(tr("Click here to visit %1").arg(SiteConfig::forumHomeAddress()));
    homePage->setFont(Look::verdana(8.25, false, true));
    Look::setTextColor(homePage, kLightCyan);
    homePage->setCursor(Pictures::handCursor(devicePixelRatioF()));
    Look::placeTwips(homePage, 1365, 1365, 4050, 195);
    Look::sizeToText(homePage);
    connect(homePage, &LinkLabel::clicked, this, [&context] { context.links.OpenForumHomePage(); });

    auto* promo = new QLabel(tr("Home Business Opportunity. Start your own Internet business and make "
                                "money online. Get this software fully branded for your website."),
                             this);
    promo->setObjectName(QStringLiteral("Label3"));
    promo->setFont(Look::verdana(8.25, true));
    Look::setTextColor(promo, kPaleYellow);
    Look::placeTwips(promo, 90, 1800, 5325, 615);
    Look::wrapInBox(promo, Qt::AlignLeft | Qt::AlignTop);

    auto* details = new LinkLabel(this);
    details->setObjectName(QStringLiteral("lblCobrand"));
    details->setText(tr("Click here for more details"));
    details->setFont(Look::verdana(8.25, false, true));
    Look::setTextColor(details, kLightCyan);
    details->setCursor(Pictures::handCursor(devicePixelRatioF()));
    Look::placeTwips(details, 3120, 2415, 2295, 195);
    Look::sizeToText(details);
    connect(details, &LinkLabel::clicked, this, [&context] { context.links.OpenFullBrandPage(); });

    // Line2: a two-pixel cyan rule running past both side edges.
    auto* rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("Line2"));
    Look::setBackground(rule, QColor(0x00, 0xFF, 0xFF));
    rule->setGeometry(Cell::twipsToPixels(-60), Cell::twipsToPixels(2910) - 1,
                      Cell::twipsToPixels(7200) - Cell::twipsToPixels(-60), 2);

    // OK is the dialog's default button (Enter closes it wherever the focus is, except on
    // a link, which opens) and Escape closes it as a cancel button would.
    m_ok = new PushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setFont(Look::verdana(8.25, true));
    m_ok->setDefault(true);
    Look::placeTwips(m_ok, 4155, 3000, 1260, 345);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // OK first, then the links in reading order.
    setTabOrder(m_ok, homePage);
    setTabOrder(homePage, details);
    m_ok->setFocus();
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Look::centreOnScreen(this);
    m_ok->setFocus();
}
