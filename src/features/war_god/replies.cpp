#include "base/text.h"
#include "net/reply_handlers.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "protocol/war_gods.h"
#include "routes/war_god.h"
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

}  // namespace

void registerWarGodReplies(ReplyHandlers& handlers) {
    handlers.on<UpgradeWushenLevel>(onTrained);
    handlers.on<OpenWushen>(onOpened);
    handlers.on<FastOpenWushen>(onUnlocked);
    handlers.on<RemoveInFightWushen>(onWithdrawn);
    handlers.on<RestoreWushenLevel>(onRestored);
}
