/*
 * Sends the sign-in route to the pending screen.
 */
#include "routes/pending.h"

#include "routes/sign_in.h"

namespace routes::sign_in {

void openSignIn() { pendingScreen(); }

}  // namespace routes::sign_in
