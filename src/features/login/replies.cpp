/*
 * Connects the server's login replies and pushes to the player's state and the screens. The
 * handlers that feed a view store the new data first, since the view is refreshed from that state.
 * A created role leads on to a request for the user info, whose reply GameInit::initAll turns into
 * the player's state.
 */
#include "base/log.h"
#include "base/text.h"
#include "features/login/entry_points.h"
#include "features/login/game_init.h"
#include "features/login/select_lead_card_layer.h"
#include "host/account_status.h"
#include "host/common_sdk.h"
#include "net/login_state.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/item_lists.h"
#include "player/items.h"
#include "protocol/account.h"
#include "routes/city.h"
#include "routes/login.h"
#include "routes/lottery.h"
#include "routes/pay.h"
#include "ui/game_notice.h"
#include "widgets/purchases.h"
#include "widgets/reward_box.h"

namespace {

// The channel whose players confirm each purchase by its product and price.
constexpr int CONFIRMING_CHANNEL = 90004;

void onRoleCreated() {
    AccountStatusMgr().setStatus(EStatus_CreateRoleSuccess);
    // Without a name left by the select screen only the status is set, and no user info is
    // requested from here.
    if (!loginState().g_user_name_1.empty()) SelectLeadCardLayer::create_role_success_callback();
}

void onDailyData(const DailyDataBlock& daily) {
    qxdata::Base().setDailyData(daily);
    routes::city::updateWhenShow(true);
    routes::lottery::updateTimeTreasure();
}

void onServerConfig(const ServerSettingsBlock& settings) {
    qxdata::Base().setServerSettings(settings);
    routes::pay::updateVipService();
    routes::city::updateWhenShow(true);
}

void onDepositChecked(const CheckCanDeposit::Reply& reply) {
    // The refusal is tested first, so no confirmation opens for a deposit that the server does not
    // allow.
    if (!reply.allowed) return GameNotice::ShowTextNotice(textByKey("pay_layer_15"));
    if (channelId() == CONFIRMING_CHANNEL) return showBuyConfirm(reply.depositIndex);
    sendSdkBuy(reply.depositIndex);
}

void onItemsChanged(const NotifyModifyItemExternal::Reply& push) {
    // The whole list is applied first; the box then gets only what RemoveItemReduce leaves of it.
    AddPropData(push.changes, true);
    showRewardBox(RemoveItemReduce(push.changes));
}

}  // namespace

// The platform SDK hears of each new team level.
void registerLoginReplies(ReplyHandlers& handlers) {
    // The null owner keeps this listener apart from those of a single login, which GameInit
    // removes by their owner.
    helper::EventDispatcher().addEventListener<TeamLevelChanged>(nullptr,
                                                                 [] { routes::login::sdkSetUserInfo("LevelUp"); });
    // A first login and a reading again in the game both arrive here; initAll tells them apart by
    // whether the player already has an id.
    handlers.on<GetUserInfo>(GameInit::initAll);
    handlers.on<CheckNickCorrect>([] { debug_log("CHECK_NICK_CORRECT accepted"); });
    handlers.on<CreateRole>(onRoleCreated);
    handlers.on<NotifyUserDailyData>(onDailyData);
    handlers.on<NotifyServerConfig>(onServerConfig);
    handlers.on<CheckCanDeposit>(onDepositChecked);
    handlers.on<TavosNotify>([](const TavosNotify::Reply& push) { qxdata::Currency().SetYueNanBi(push.balance); });
    // gameChangeServer is handed to the dialog as its action. It forgets the player and returns to
    // the start scene, without logging the account out.
    handlers.on<NotifyRepeatLogin>(
        [] { helper::Dialog::ShowSingle(textByKey("login_repeat_login"), gameChangeServer); });
    handlers.on<NotifyShopCount>(
        [](const NotifyShopCount::Reply& push) { qxdata::Base().setShopBuyCount(push.timesBought); });
    handlers.on<NotifyItemOpenTime>(
        [](const NotifyItemOpenTime::Reply& push) { qxdata::Items().initItemTime(push.nextOpenTimes); });
    handlers.on<NotifyModifyItemExternal>(onItemsChanged);
}
