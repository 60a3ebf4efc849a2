/*
 * Offers the login feature to other features under routes::login. Most of it forwards to the entry
 * points or to the account bridge, which keep the state.
 */
#include "features/login/entry_points.h"
#include "features/login/mivo_sdk.h"
#include "host/common_sdk.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "protocol/response_codes.h"
#include "routes/login.h"
#include "ui/dialog.h"
#include "ui/platform_sdk_mgr.h"

namespace routes::login {

void sdkSetUserInfo(const std::string& event) {
    const auto& role = qxdata::Base();
    CommonSDK().setUserInfo({role.getUin(), role.getNick(), role.getGroupID(), sdk::serverName(), role.getLevel(),
                             role.getCreateTime(), role.getVipLevel(), event});
}

void initPlatformSdk() {
    // Given as a function and not as a text, so the nick is read when asked for and follows a
    // change of player.
    state<ReviewMode>().playerNick = [] { return qxdata::Base().getNick(); };
    PlatformSdkMgr::init();
}

UserInfo GetUserInfo() { return sdk::MivoSDK().GetUserInfo(); }

// The leading colons pick the global function; without them this would call itself without end.
void readPlayerDataAgain() { ::readPlayerDataAgain(); }

void showResVersionTooLow() { helper::Dialog::ShowSingle(ErrorMsg(RES_VER_TOO_LOW), checkUpdate); }

void gameLogout() { ::gameLogout(); }
void gameChangeServer() { ::gameChangeServer(); }

void openCreateRoleLayer() { add_name_layer(); }
void openSelectLeadCardLayer() { add_select_lead_layer(); }

}  // namespace routes::login
