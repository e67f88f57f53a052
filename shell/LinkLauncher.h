#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens the publisher's pages in the default browser. Callers name a page by its
// launcher, never by an address. Each launcher returns whether a browser could be started
// for the page and, when none could, tells the failure handler (the program shows a message
// there, so that every launcher reports its failure the same way).
class LinkLauncher
{
public:
    // Starts a browser for the address; false when none could be started.
    using Opener = std::function<bool(const QUrl&)>;

    enum class Failure
    {
        // No browser could be started for the address (none installed, or the system refused).
        NotStarted,
        // The address is longer than one program argument may be: no browser could take it.
        AddressTooLong,
    };
    using FailureHandler = std::function<void(Failure failure, const QUrl& address)>;

    // On Linux a browser is started with the address as one argument, and one argument may
    // hold at most 131,072 bytes, its closing NUL included (MAX_ARG_STRLEN): the longest
    // address, encoded, that can be opened.
    static constexpr qsizetype MaxAddressBytes = 131071;

    // Hands addresses to QDesktopServices::openUrl.
    LinkLauncher();
    // Hands addresses to the given opener instead (tests record them).
    explicit LinkLauncher(Opener opener);

    // Called once for every address that could not be opened.
    void setFailureHandler(FailureHandler handler) { m_failureHandler = std::move(handler); }

    bool openForumHomePage() const;
    bool openOnlineHelpPage() const;
    bool openDownloadPage() const;
    bool openDonatePage() const;
    bool openFullBrandPage() const;
    bool openCoBrandPage() const;
    bool openProductFamilyPage() const;
    // Opens whatever the referral address holds at the time of the call.
    bool openReferralAddress() const;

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
    bool open(const QString& address) const;
    bool fail(Failure failure, const QUrl& address) const;

    Opener m_opener;
    FailureHandler m_failureHandler;
    QString m_referralAddress;
};
