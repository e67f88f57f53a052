#include "shell/LinkLauncher.h"

#include "shell/SiteConfig.h"

#include <QDesktopServices>

LinkLauncher::LinkLauncher() : m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }) {}

LinkLauncher::LinkLauncher(Opener opener) : m_opener(std::move(opener)) {}

QString LinkLauncher::forumHomePage()
{
    return SiteConfig::forumHomeAddress();
}
QString LinkLauncher::onlineHelpPage()
{
    return SiteConfig::productSiteAddress() + QStringLiteral("/qz-free-kelvarin-help.html");
}
QString LinkLauncher::downloadPage()
{
    return SiteConfig::productSiteAddress() + QStringLiteral("/download-qz-free-kelvarin.html");
}
QString LinkLauncher::donatePage()
{
    return SiteConfig::helpSiteAddress() + QStringLiteral("/donate.html");
}
QString LinkLauncher::fullBrandPage()
{
    return SiteConfig::helpSiteAddress() + QStringLiteral("/fully-branded.html");
}
QString LinkLauncher::coBrandPage()
{
    return SiteConfig::helpSiteAddress() + QStringLiteral("/co-brand.html");
}
QString LinkLauncher::productFamilyPage()
{
    return SiteConfig::forumWebAddress() + QStringLiteral("/dunmeresoftwares");
}

void LinkLauncher::OpenForumHomePage() const
{
    open(forumHomePage());
}
void LinkLauncher::OpenOnlineHelpPage() const
{
    open(onlineHelpPage());
}
void LinkLauncher::OpenDownloadPage() const
{
    open(downloadPage());
}
void LinkLauncher::OpenDonatePage() const
{
    open(donatePage());
}
void LinkLauncher::OpenFullBrandPage() const
{
    open(fullBrandPage());
}
void LinkLauncher::OpenCoBrandPage() const
{
    open(coBrandPage());
}
void LinkLauncher::OpenProductFamilyPage() const
{
    open(productFamilyPage());
}
void LinkLauncher::OpenReferralAddress() const
{
    open(m_referralAddress);
}

void LinkLauncher::open(const QString& address) const
{
    // The address travels as a URL, so characters outside ASCII reach the browser as
    // UTF-8 percent-escapes; percent-escapes already in the text are kept as they are.
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.isEmpty())
        return;
    m_opener(url);
}
