/*
 * Checks the referral fields, showing the first missing one's message, or else stores the referral
 * address in the launcher and opens it.
 */
#include "app/SendReferral.h"

#include "shell/ReferralRequest.h"
#include "shell/Session.h"
#include "ui/MessageBox.h"

#include <optional>

void sendReferral(Session& session, QWidget* parent)
{
    if (const std::optional<QString> message = missingFieldMessage(session.referral)) {
        MessageBox::critical(parent, *message);
        return;
    }
    session.links.setReferralAddress(referralAddress(session.referral));
    session.links.openReferralAddress();
}
