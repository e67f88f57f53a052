#pragma once

#include "shell/ReferralFields.h"

#include <QString>
#include <optional>

// The referral request: checks the five referral fields and hands the forum's
// refer-a-friend script an address that carries them in its query.

// The hint texts the referral boxes show while they hold nothing of the user's.
// A field equal to its hint counts as missing.
namespace ReferralPlaceholder {
inline const QString SenderName = QStringLiteral("Your Name");
inline const QString SenderEmail = QStringLiteral("Your Email Address");
inline const QString Message = QStringLiteral("Your Message");
inline const QString FriendName = QStringLiteral("Friend's Name");
inline const QString FriendEmail = QStringLiteral("Friend's Email Address");
} // namespace ReferralPlaceholder

// The message for the first missing field, in the order sender name, sender e-mail,
// message, friend name, friend e-mail; nothing when every field is present.
std::optional<QString> missingFieldMessage(const ReferralFields& fields);

// "<forum web address>/qzms-refer-a-friend.php".
QString referralScriptAddress();
// "<product site address>/", sent as the value of taf6.
QString productSiteRootAddress();

// The script address with the query taf1..taf6. Every value is percent-encoded as UTF-8
// (everything but the unreserved characters), so it reaches the script exactly as typed
// and nothing in it can add keys, change keys or cut the address.
QString referralAddress(const ReferralFields& fields);
