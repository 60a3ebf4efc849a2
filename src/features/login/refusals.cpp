/*
 * Decides what follows when the server refuses a login request. Each request is tied to a handler
 * that tells the player, sets the account status, or does both.
 */
#include "base/log.h"
#include "base/text.h"
#include "host/account_status.h"
#include "net/login_state.h"
#include "net/reply_handlers.h"
#include "protocol/account.h"
#include "protocol/user_info.h"
#include "routes/login.h"
#include "ui/dialog.h"

namespace {

void showRefusal(ResponseCode code) { helper::Dialog::ShowSingle(ErrorMsg(code)); }

void onLoginRefused(ResponseCode code) {
    debug_log("GET_USER_INFO failed", static_cast<int>(code));
    // A missing role only sets the status, with no dialog, while a code without a case of its own
    // is shown as an error.
    switch (code) {
        case USER_ROLE_NOT_EXIST: AccountStatusMgr().setStatus(EStatus_NoRole); break;
        case RES_VER_TOO_LOW: routes::login::showResVersionTooLow(); break;
        default: showRefusal(code);
    }
    // The flag is raised by enter_school_field_scene, so a reading refused outside that wait adds
    // no such line.
    if (loginState().g_get_user_info_for_school_field) format_log("account status: get user info failed");
}

void onRoleRefused(ResponseCode code) {
    showRefusal(code);
    AccountStatusMgr().setStatus(EStatus_CreateRoleFail);
}

}  // namespace

void registerLoginRefusals(ReplyHandlers& handlers) {
    handlers.onRefused<GetUserInfo>(onLoginRefused);
    handlers.onRefused<CreateRole>(onRoleRefused);
    handlers.onRefused<CheckNickCorrect>(showRefusal);
    handlers.onRefusedWith(RES_VER_TOO_LOW, [] { routes::login::showResVersionTooLow(); });
}
