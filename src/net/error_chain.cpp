#include "net/error_chain.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/sound.h"
#include "host/account_status.h"
#include "net/login_state.h"
#include "net/send_message.h"
#include "routes/buy_resource.h"
#include "routes/city.h"
#include "routes/login.h"
#include "routes/team_war.h"
#include "routes/ui.h"

namespace {

void showMessage(ResponseCode code) { routes::ui::showSingleDialog(ErrorMsg(code)); }

void showMessageThenJump(ResponseCode code, JumpType jump) {
    routes::ui::showSingleDialog(ErrorMsg(code), [jump] { routes::city::jumpToUI(jump); });
}

void offerPurchase(BuyResourceId resource, ResponseCode code) {
    const bool refused = routes::buy_resource::createBuyResource(resource) == PurchaseOffer::Refused;
    if (resource == BUY_RESOURCE_WUSHEN_UPGRADE_TIMES) vip_log("-----bRet-----", !refused);
    if (refused) showMessage(code);
}

void onLoginRefused(ResponseCode code) {
    debug_log("GET_USER_INFO failed", static_cast<int>(code));
    switch (code) {
        case USER_ROLE_NOT_EXIST: AccountStatusMgr().setStatus(EStatus_NoRole); break;
        case RES_VER_TOO_LOW: routes::login::showResVersionTooLow(); break;
        default: showMessage(code);
    }
    if (loginState().g_get_user_info_for_school_field) format_log("account status: get user info failed");
}

// The skill buttons repeat while they are held, and one dialog and one sound are enough.
void onSkillAboveHeroLevel(ResponseCode code) {
    if (routes::ui::isSingleDialogOpen()) return;
    showMessage(code);
    sound::playEffect("sound_ui_return");
}

// False when the command has no handling of its own.
bool ProtocolError(Command command, ResponseCode code) {
    switch (command) {
        case GET_USER_INFO: onLoginRefused(code); return true;
        case CREATE_ROLE:
            showMessage(code);
            AccountStatusMgr().setStatus(EStatus_CreateRoleFail);
            return true;
        case CHECK_NICK_CORRECT: showMessage(code); return true;
        case GIVE_WISH_ITEM:
            sendArray(GET_GUILD_WISH_LIST, Value::Array(), nullptr, {});
            showMessage(code);
            return true;
        case JOIN_TEAM:
            routes::ui::showTextNotice(ErrorMsg(code));
            routes::team_war::refreshTeamList();
            return true;
        case LEAVE_TEAM:
            showMessage(code);
            routes::city::pushBackStep(routes::team_war::quitTeamWar);
            return true;
        default: return false;
    }
}

// False when the code tells of no shortage that can be bought off.
bool handleShortage(ResponseCode code) {
    switch (code) {
        case NOT_ENOUGH_GOLD:
            routes::ui::showTextNotice(ErrorMsg(code));
            offerPurchase(BUY_RESOURCE_GOLD, code);
            break;
        case NOT_ENOUGH_RMB: routes::buy_resource::createBuyResource(BUY_RESOURCE_MONEY); break;
        case NOT_ENOUGH_ENERGY: routes::buy_resource::createBuyResource(BUY_RESOURCE_ENERGY); break;
        case NOT_ENOUGH_PHYPOWER: offerPurchase(BUY_RESOURCE_ENERGY, code); break;
        case NOT_ENOUGH_SKILL_POINT: offerPurchase(BUY_RESOURCE_SKILL_POINT, code); break;
        case REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT: offerPurchase(BUY_RESOURCE_ELITE_LEVEL_TIMES, code); break;
        case UNLIMIT_LEVEL_NOT_ENOUGH_PLAY_TIMES: offerPurchase(BUY_RESOURCE_UNLIMIT_LEVEL_TIMES, code); break;
        case NOT_ENOUGH_WUSHEN_UPGRADE_TIMES: offerPurchase(BUY_RESOURCE_WUSHEN_UPGRADE_TIMES, code); break;
        case CROSS_FIGHT_NOT_ENOUGH_RESET_TIMES: offerPurchase(BUY_RESOURCE_PASS_KILL_TIMES, code); break;
        default: return false;
    }
    return true;
}

void ErrorRspHandle(ResponseCode code) {
    if (handleShortage(code)) return;
    switch (code) {
        case NOT_ENOUGH_BUY_RESOURCE_TIMES:
        case BUY_RESOURCE_IS_OUT_OF_RANGE: return routes::buy_resource::showNotEnoughVipLevel();
        case CARD_SKILL1_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL:
        case CARD_SKILL2_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL:
        case CARD_SKILL3_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL:
        case CARD_SKILL4_LEVEL_CAN_NOT_EXCEED_CARD_LEVEL: return onSkillAboveHeroLevel(code);
        case TALK_TOO_FAST: return routes::ui::showTip(textByKey("chat_layer_text_1"));
        case USER_IS_IN_BAN_TIME: return routes::ui::showTip(textByKey("user_is_in_ban_time_text"));
        case NOT_ENOUGH_VITALITY: return;
        case RES_VER_TOO_LOW: return routes::login::showResVersionTooLow();
        case GUILD_WAR_ADVANCE_END: return showMessageThenJump(code, JUMP_TYPE_GUILD);
        case NOT_IN_FIGHT_TEAM: return showMessageThenJump(code, JUMP_TYPE_TEAMWAR_MAIN);
        case NOT_TEAM_LIST: showMessage(code); return routes::team_war::clearUpdatePageNum();
        default: showMessage(code);
    }
}

}  // namespace

void runErrorChain(Command command, ResponseCode code) {
    if (!ProtocolError(command, code)) ErrorRspHandle(code);
}
