/*
 * Requests the letters; the mailbox screen opens when the answer arrives.
 */
#include "net/send_message.h"
#include "protocol/mail.h"
#include "routes/mail.h"

void routes::mail::openMailbox() { sendMessage(GetUserMail{}); }
