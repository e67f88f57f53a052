/*
 * Checks the five referral fields and builds the refer-a-friend script's address from them.
 * referralProblem runs the e-mail checks first and then hands over to missingFieldMessage, which
 * walks a table of fields in order. referralAddress joins the script address with each field,
 * percent-encoded, as taf1..taf5, and the product site root as taf6.
 */
#include "shell/ReferralRequest.h"

#include "shell/SiteConfig.h"
#include "shell/SpaceTrim.h"

#include <QUrl>
#include <array>

namespace {

// One row of the missing-field table: which member to read, the hint that counts as empty, and the
// message for it, kept untranslated until it is returned.
struct FieldCheck
{
    QString ReferralFields::*field;
    ReferralPlaceholder::Text placeholder;
    const char* missingMessage;
};

QString encoded(const QString& value)
{
    // toPercentEncoding yields plain ASCII, so reading it as Latin-1 loses nothing; for example "a
    // b&c" becomes "a%20b%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

std::optional<QString> referralProblem(const ReferralFields& fields)
{
    // The e-mails are compared untrimmed and before any presence check, so two empty e-mails give
    // the distinct-address message first.
    if (fields.senderEmail == fields.friendEmail)
        return QCoreApplication::translate("ReferralRequest", "Please Enter Distinct Email Addresses");
    const auto bothContain = [&fields](QChar c) {
        return fields.senderEmail.contains(c) && fields.friendEmail.contains(c);
    };
    if (!bothContain(u'@') || !bothContain(u'.'))
        return QCoreApplication::translate("ReferralRequest", "Please Enter Proper Email Address");
    return missingFieldMessage(fields);
}

std::optional<QString> missingFieldMessage(const ReferralFields& fields)
{
    // The table's order sets which missing field is reported first.
    const std::array<FieldCheck, 5> checks{{
        {&ReferralFields::senderName, ReferralPlaceholder::SenderName,
         QT_TRANSLATE_NOOP("ReferralRequest", "Please Enter Your Name")},
        {&ReferralFields::senderEmail, ReferralPlaceholder::SenderEmail,
         QT_TRANSLATE_NOOP("ReferralRequest", "Please Enter Your Email")},
        {&ReferralFields::message, ReferralPlaceholder::Message,
         QT_TRANSLATE_NOOP("ReferralRequest", "Please Enter Your Message")},
        {&ReferralFields::friendName, ReferralPlaceholder::FriendName,
         QT_TRANSLATE_NOOP("ReferralRequest", "Please Enter Your Friend's Name")},
        {&ReferralFields::friendEmail, ReferralPlaceholder::FriendEmail,
         QT_TRANSLATE_NOOP("ReferralRequest", "Please Enter Your Friend's Email")},
    }};
    for (const FieldCheck& check : checks) {
        // The hint of the language shown: what the empty box showed the user.
        const QString text = trimmedOfSpaces(fields.*check.field);
        if (text.isEmpty() || text == QString(check.placeholder))
            return QCoreApplication::translate("ReferralRequest", check.missingMessage);
    }
    return std::nullopt;
}

QString referralScriptAddress()
{
    return SiteConfig::forumWebAddress() + QStringLiteral("/qzms-refer-a-friend.php");
}

QString productSiteRootAddress()
{
    return SiteConfig::productSiteAddress() + QStringLiteral("/");
}

QString referralAddress(const ReferralFields& fields)
{
    // Values go in as stored: the window has trimmed them already.
    return referralScriptAddress() + QStringLiteral("?taf1=") + encoded(fields.senderName) +
           QStringLiteral("&taf2=") + encoded(fields.senderEmail) + QStringLiteral("&taf3=") +
           encoded(fields.message) + QStringLiteral("&taf4=") + encoded(fields.friendName) +
           QStringLiteral("&taf5=") + encoded(fields.friendEmail) + QStringLiteral("&taf6=") +
           encoded(productSiteRootAddress());
}
