#pragma once

#include <QString>

// The five texts of the referral form, written (trimmed) by the refer-a-friend window
// on every Submit and read by the referral request.
struct ReferralFields
{
    QString senderName;
    QString senderEmail;
    QString message;
    QString friendName;
    QString friendEmail;
};
