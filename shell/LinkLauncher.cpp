/*
 * Turns the program's page addresses, built from SiteConfig's site roots, and a referral address
 * into browser launches. Every open call goes through open(), which parses the text as a URL and
 * rejects an invalid, empty or too long address before it hands the URL to the opener. Each
 * failure goes to the failure handler, when one is set, and the call then returns false.
 */
#include "shell/LinkLauncher.h"

#include "shell/SiteConfig.h"

#include <QDesktopServices>

// The default opener is the desktop's URL handler; the other constructor lets a caller put any
// function in its place.
LinkLauncher::LinkLauncher() : m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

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

bool LinkLauncher::openForumHomePage() const
{
    return open(forumHomePage());
}
bool LinkLauncher::openOnlineHelpPage() const
{
    return open(onlineHelpPage());
}
bool LinkLauncher::openDownloadPage() const
{
    return open(downloadPage());
}
bool LinkLauncher::openDonatePage() const
{
    return open(donatePage());
}
bool LinkLauncher::openFullBrandPage() const
{
    return open(fullBrandPage());
}
bool LinkLauncher::openCoBrandPage() const
{
    return open(coBrandPage());
}
bool LinkLauncher::openProductFamilyPage() const
{
    return open(productFamilyPage());
}
bool LinkLauncher::openReferralAddress() const
{
    // An empty referral address fails as NotStarted at the validity check and never reaches the
    // opener.
    return open(m_referralAddress);
}

bool LinkLauncher::open(const QString& address) const
{
    // The address travels as a URL, so characters outside ASCII reach the browser as
    // UTF-8 percent-escapes; percent-escapes already in the text are kept as they are.
    const QUrl url(address, QUrl::TolerantMode);
    // Text that QUrl cannot parse, or an empty address, never reaches the opener and counts as not
    // started.
    if (!url.isValid() || url.isEmpty())
        return fail(Failure::NotStarted, url);
    // The browser would be refused by the system (E2BIG) without a word: say why instead.
    if (url.toEncoded().size() > MaxAddressBytes)
        return fail(Failure::AddressTooLong, url);
    // A false answer from the opener is also reported as NotStarted, so the handler cannot tell it
    // apart from an invalid address.
    if (!m_opener(url))
        return fail(Failure::NotStarted, url);
    return true;
}

bool LinkLauncher::fail(Failure failure, const QUrl& address) const
{
    // Without a handler the failure is silent, and callers see only the false result.
    if (m_failureHandler)
        m_failureHandler(failure, address);
    return false;
}
