#include "base/text.h"
#include "net/reply_handlers.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "protocol/login_follow_ups.h"
#include "protocol/war_gods.h"
#include "routes/war_god.h"
#include "ui/game_notice.h"

namespace {

using routes::war_god::update_layer_for_god;

void onTrained(const WuShenPeiYangRsp& training) {
    refuseUnknownWarGod(UPGRADE_WUSHEN_LEVEL, training.m_iWushenID);
    qxdata::DataMgr().sync_peiyang_data(training);
    update_layer_for_god();
}

void onOpened(const GetAllWuShenRsp& gods) {
    refuseUnknownWarGods(OPEN_WUSHEN, gods);
    qxdata::DataMgr().sync_open_data(gods);
    update_layer_for_god();
}

void onUnlocked(const FastOpenWushen::Reply& reply) {
    refuseUnknownWarGods(FAST_OPEN_WUSHEN, reply.gods);
    if (reply.cost.amount != 0) addPropNumber(reply.cost.type, reply.cost.id, -reply.cost.amount);
    qxdata::DataMgr().sync_fast_open_data(reply.gods);
    update_layer_for_god();
}

void onWithdrawn() {
    qxdata::DataMgr().sync_remove_in_fight_data();
    update_layer_for_god();
}

void onRestored(const RestoreWushenLevel::Reply& reply) {
    refuseUnknownWarGod(RESTORE_WUSHEN_LEVEL, reply.warGodId);
    qxdata::DataMgr().sync_recycle(reply.warGodId, reply.pillsReturned, reply.god);
    update_layer_for_god();
    GameNotice::ShowTextNotice("Tái sinh Tinh Hồn thành công");
    GameNotice::ShowTextNotice(formatText("Hoàn Tinh Hồn Thể x%d", reply.pillsReturned));
}

}  // namespace

void registerWarGodReplies(ReplyHandlers& handlers) {
    // The list is stored by the callbacks of those who asked for it, which such a refusal keeps from running.
    handlers.on<GetAllWuShenInfo>([](const GetAllWuShenRsp& gods) { refuseUnknownWarGods(GET_ALL_WUSHEN_INFO, gods); });
    handlers.on<UpgradeWushenLevel>(onTrained);
    handlers.on<OpenWushen>(onOpened);
    handlers.on<FastOpenWushen>(onUnlocked);
    handlers.on<RemoveInFightWushen>(onWithdrawn);
    handlers.on<RestoreWushenLevel>(onRestored);
}
