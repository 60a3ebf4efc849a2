/*
 * Answers the mailbox route with the pending screen.
 */
#include "routes/pending.h"

#include "routes/mail.h"

namespace routes::mail {

void openMailbox() { pendingScreen(); }

}  // namespace routes::mail
