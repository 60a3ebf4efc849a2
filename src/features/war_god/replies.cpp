/*
 * Applies war god replies in one pattern: the store in DataMgr takes the data first, then the open
 * screen is redrawn from it, so a handler must not redraw before its sync. Two store events are
 * followed as well: a level rise shows its gains, and any other change reaches the open screen as
 * a lighter sync of tries and countdown.
 */
#include "base/text.h"
#include "features/war_god/wushen_layer.h"
#include "net/reply_handlers.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "protocol/login_follow_ups.h"
#include "protocol/war_gods.h"
#include "routes/war_god.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"

namespace {

using routes::war_god::update_layer_for_god;

void onTrained(const WuShenPeiYangRsp& training) {
    qxdata::DataMgr().sync_peiyang_data(training);
    update_layer_for_god();
}

void onOpened(const GetAllWuShenRsp& gods) {
    qxdata::DataMgr().sync_open_data(gods);
    update_layer_for_god();
}

void onUnlocked(const FastOpenWushen::Reply& reply) {
    // The price leaves the local stock here, not when the request is sent; a price of 5 adds -5,
    // and an amount of 0 takes nothing.
    if (reply.cost.amount != 0) addPropNumber(reply.cost.type, reply.cost.id, -reply.cost.amount);
    qxdata::DataMgr().sync_fast_open_data(reply.gods);
    update_layer_for_god();
}

void onWithdrawn() {
    qxdata::DataMgr().sync_remove_in_fight_data();
    update_layer_for_god();
}

void onRestored(const RestoreWushenLevel::Reply& reply) {
    qxdata::DataMgr().sync_recycle(reply.warGodId, reply.pillsReturned, reply.god);
    update_layer_for_god();
    GameNotice::ShowTextNotice("Tái sinh Tinh Hồn thành công");
    GameNotice::ShowTextNotice(formatText("Hoàn Tinh Hồn Thể x%d", reply.pillsReturned));
}

// What a training's rise has added to the god.
void showGains(const WarGodLevelRose& rise) {
    // The store must already hold both states when the event fires, and at() throws for an unknown
    // id. An attack going from 100 to 130 shows 30.
    const WuShenModel& before = qxdata::DataMgr().levelledUpFrom;
    const WuShenModel& after = qxdata::DataMgr().WuShenModels.at(rise.id);
    helper::CommonTip::show(textByKey("wushen_text_7", after.m_iAttack - before.m_iAttack));
    helper::CommonTip::show(textByKey("wushen_text_8", after.m_iBlood - before.m_iBlood));
    helper::CommonTip::show(textByKey("wushen_text_9", after.m_iCollectPower - before.m_iCollectPower));
}

// Does nothing while the screen is closed, since its constructor reads the store anyway.
void followTheStore() {
    if (auto* screen = getDialog<WuShenLayer>()) screen->sync_local_client_data();
}

}  // namespace

// The open screen follows every change of the store; a training's rise shows its gains.
void registerWarGodReplies(ReplyHandlers& handlers) {
    helper::EventDispatcher().addEventListener<WarGodLevelRose>(nullptr, showGains);
    helper::EventDispatcher().addEventListener<WarGodsChanged>(nullptr, followTheStore);
    handlers.on<UpgradeWushenLevel>(onTrained);
    handlers.on<OpenWushen>(onOpened);
    handlers.on<FastOpenWushen>(onUnlocked);
    handlers.on<RemoveInFightWushen>(onWithdrawn);
    handlers.on<RestoreWushenLevel>(onRestored);
}
