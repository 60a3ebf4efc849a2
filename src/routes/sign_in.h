#pragma once

namespace routes::sign_in {

// Asks for the month's record, and opens on the reply.
void openSignIn();

}  // namespace routes::sign_in
