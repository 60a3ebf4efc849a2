/*
 * Answers login routes with pending calls only; routes.cpp defines these same functions, so a
 * program can link just one of the two.
 */
#include "routes/pending.h"

#include "routes/login.h"

void routes::login::sdkSetUserInfo(const std::string&) { pendingRoute(); }
void routes::login::initPlatformSdk() { pendingRoute(); }
void routes::login::showResVersionTooLow() { pendingScreen(); }

UserInfo routes::login::GetUserInfo() {
    pendingRoute();
    return {};
}
