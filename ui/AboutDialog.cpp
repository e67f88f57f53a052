#include "ui/AboutDialog.h"

#include "oracle/Pictures.h"
#include "shell/Session.h"
#include "shell/SiteConfig.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QColor kPaleYellow(0xFF, 0xFF, 0xC0);
const QColor kLightCyan(0xBB, 0xF2, 0xF9);
} // namespace

AboutDialog::AboutDialog(Session& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("QZ Kelvarin v1.0"));
    setWindowIcon(Pictures::programIcon());
    setFixedSize(367, 226);
    setFont(Look::verdana(8.25));
    Look::setBackground(this, QColor(0x40, 0x40, 0x40));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(Pictures::programIconPixmap());
    icon->setAccessibleName(QStringLiteral("QZ Kelvarin"));
    Look::placeTwips(icon, 90, 120, 480, 480);
    icon->resize(icon->sizeHint());

    QLabel* title = Look::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("QZ Kelvarin v1.0"),
                                    Look::verdana(12, true), QColor(0x80, 0xFF, 0x80));
    Look::placeTwips(title, 750, 120, 2655, 270);
    Look::sizeToText(title);

    auto* description = new QLabel(
        QStringLiteral(
            "QZ Kelvarin is a Vedic Oracle based on the ancient text of Ramcharitramanas written by "
            "Saint Goswami Tulsidas. This Oracle gives you divinely inspired answers to your day-to-day "
            "problems. Find more Dunmere Softwares at ") +
            SiteConfig::forumHostName() + u'.',
        this);
    description->setObjectName(QStringLiteral("Label1"));
    Look::setTextColor(description, kPaleYellow);
    Look::placeTwips(description, 750, 390, 4665, 975);
    Look::wrapInBox(description, Qt::AlignLeft | Qt::AlignTop);

    auto* homePage = new LinkLabel(this);
    homePage->setObjectName(QStringLiteral("lblHomePage"));
    homePage->setText(QStringLiteral("Click here to visit ") + SiteConfig::forumHomeAddress());
    homePage->setFont(Look::verdana(8.25, false, true));
    Look::setTextColor(homePage, kLightCyan);
    homePage->setCursor(Pictures::handCursor());
    Look::placeTwips(homePage, 1365, 1365, 4050, 195);
    Look::sizeToText(homePage);
    connect(homePage, &LinkLabel::clicked, this, [&context] { context.links.OpenForumHomePage(); });

    auto* promo =
        new QLabel(QStringLiteral("Home Business Opportunity. Start your own Internet business and make "
                                  "money online. Get this software fully branded for your website."),
                   this);
    promo->setObjectName(QStringLiteral("Label3"));
    promo->setFont(Look::verdana(8.25, true));
    Look::setTextColor(promo, kPaleYellow);
    Look::placeTwips(promo, 90, 1800, 5325, 615);
    Look::wrapInBox(promo, Qt::AlignLeft | Qt::AlignTop);

    auto* details = new LinkLabel(this);
    details->setObjectName(QStringLiteral("lblCobrand"));
    details->setText(QStringLiteral("Click here for more details"));
    details->setFont(Look::verdana(8.25, false, true));
    Look::setTextColor(details, kLightCyan);
    details->setCursor(Pictures::handCursor());
    Look::placeTwips(details, 3120, 2415, 2295, 195);
    Look::sizeToText(details);
    connect(details, &LinkLabel::clicked, this, [&context] { context.links.OpenFullBrandPage(); });

    // Line2: a two-pixel cyan rule running past both side edges.
    auto* rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("Line2"));
    Look::setBackground(rule, QColor(0x00, 0xFF, 0xFF));
    rule->setGeometry(Cell::twipsToPixels(-60), Cell::twipsToPixels(2910) - 1,
                      Cell::twipsToPixels(7200) - Cell::twipsToPixels(-60), 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setFont(Look::verdana(8.25, true));
    ok->setDefault(true);
    Look::placeTwips(ok, 4155, 3000, 1260, 345);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Look::centreOnScreen(this);
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("cmdOK")))
        ok->setFocus();
}
