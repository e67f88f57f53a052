#pragma once

#include "shell/ReferralFields.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

// The referral request: checks the five referral fields and hands the forum's
// refer-a-friend script an address that carries them in its query.

// The hint texts the referral boxes show while they hold nothing of the user's.
// A field equal to its hint counts as missing.
namespace ReferralPlaceholder {

// A hint in the language the program shows: each read gives the English text translated
// through the installed catalogue, so the boxes start with the same hints that the checks
// compare with, whichever language is in use.
class Text
{
public:
    constexpr explicit Text(const char* english) : m_english(english) {}
    operator QString() const { return QCoreApplication::translate("ReferralPlaceholder", m_english); }

private:
    const char* m_english;
};

inline constexpr Text SenderName{QT_TRANSLATE_NOOP("ReferralPlaceholder", "Your Name")};
inline constexpr Text SenderEmail{QT_TRANSLATE_NOOP("ReferralPlaceholder", "Your Email Address")};
inline constexpr Text Message{QT_TRANSLATE_NOOP("ReferralPlaceholder", "Your Message")};
inline constexpr Text FriendName{QT_TRANSLATE_NOOP("ReferralPlaceholder", "Friend's Name")};
inline constexpr Text FriendEmail{QT_TRANSLATE_NOOP("ReferralPlaceholder", "Friend's Email Address")};

} // namespace ReferralPlaceholder

// Why the referral cannot be sent, in the language shown, or nothing when it can. The form's
// checks, in their order, each stopping at the first that fails: the two e-mail addresses
// distinct, an "@" in both, a "." in both (anywhere, in any number), then every field
// present (missingFieldMessage).
std::optional<QString> referralProblem(const ReferralFields& fields);

// The message for the first missing field, in the order sender name, sender e-mail,
// message, friend name, friend e-mail, in the language shown; nothing when every field is
// present. A field is missing when, trimmed of spaces, it is empty or its placeholder.
std::optional<QString> missingFieldMessage(const ReferralFields& fields);

// "<forum web address>/qzms-refer-a-friend.php".
QString referralScriptAddress();
// "<product site address>/", sent as the value of taf6.
QString productSiteRootAddress();

// The script address with the query taf1..taf6. Every value is percent-encoded as UTF-8
// (everything but the unreserved characters), so it reaches the script exactly as typed
// and nothing in it can add keys, change keys or cut the address.
QString referralAddress(const ReferralFields& fields);
