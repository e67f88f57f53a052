#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens the publisher's pages in the default browser. Callers name a page by its
// launcher, never by an address. A launcher learns nothing about the outcome.
class LinkLauncher
{
public:
    using Opener = std::function<void(const QUrl&)>;

    // Hands addresses to QDesktopServices::openUrl.
    LinkLauncher();
    // Hands addresses to the given opener instead (tests record them).
    explicit LinkLauncher(Opener opener);

    void OpenForumHomePage() const;
    void OpenOnlineHelpPage() const;
    void OpenDownloadPage() const;
    void OpenDonatePage() const;
    void OpenFullBrandPage() const;
    void OpenCoBrandPage() const;
    void OpenProductFamilyPage() const;
    // Opens whatever the referral address holds at the time of the call.
    void OpenReferralAddress() const;

    void setReferralAddress(const QString& address) { m_referralAddress = address; }
    QString referralAddress() const { return m_referralAddress; }

    // The fixed address of each page, for captions and tests.
    static QString forumHomePage();
    static QString onlineHelpPage();
    static QString downloadPage();
    static QString donatePage();
    static QString fullBrandPage();
    static QString coBrandPage();
    static QString productFamilyPage();

private:
    void open(const QString& address) const;

    Opener m_opener;
    QString m_referralAddress;
};
