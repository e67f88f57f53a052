#pragma once

struct Session;
class QWidget;

// Shows the message of the first missing referral field, or stores the referral address in
// the link launcher and opens it.
void sendReferral(Session& session, QWidget* parent = nullptr);
