#pragma once

namespace routes::mail {

// Asks for the mail, and opens on the reply.
void openMailbox();

}  // namespace routes::mail
