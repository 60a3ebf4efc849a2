/*
 * Takes the replies to the ranked match's messages into the player's data and on to the screens. A
 * screen may be closed by the time its reply comes, so the handlers look it up first and update
 * the data either way. registerRankedReplies binds each handler to its message type.
 */
#include "features/ranked/rankpick_award_layer.h"
#include "features/ranked/rankpick_layer.h"
#include "features/ranked/rankpick_shop_layer.h"
#include "net/reply_handlers.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/modes/pvp.h"
#include "protocol/ranked.h"
#include "routes/battle.h"
#include "widgets/item_dialogs.h"
#include "widgets/reward_box.h"

namespace {

void onStanding(const NotifyMatchPvpInfo::Reply& reply) {
    MatchPvpData& ranked = qxdata::MatchPVP();
    // Read before initBase replaces the standing, since both flags compare the old values with the
    // new.
    const int oldBest = ranked.getMaxLevel(), oldGrade = ranked.getCurLevel();
    ranked.initBase(reply.standing);
    // A best level going from 3 to 4 sets the flag, but one from 0 to 4 does not. RankpickLayer
    // reads it when it is built.
    if (ranked.getMaxLevel() > oldBest && oldBest != 0) ranked.setNeedShow(true);
    if (ranked.getCurLevel() != oldGrade && oldGrade != 1) ranked.setIsLevelUp(true);
}

void onMatched(const FightMatchPvp::Reply& reply) {
    // Stored first, because getEnemySuccess reads the opponent back from there.
    qxdata::MatchPVP().setEnemyInfo(PVPEnemyModel(reply.enemy));
    if (auto* screen = getDialog<RankpickLayer>()) screen->getEnemySuccess();
}

void onResult(const RankedResult::Reply& reply) {
    qxdata::MatchPVP().setAddScore(reply.addScore);
    reply.won ? routes::battle::showPvpVictory(Settlement_Type_MatchPVP)
              : routes::battle::showPvpDefeat(Settlement_Type_MatchPVP);
}

void onBought(const BuyMatchStoreItem::Reply& reply) {
    helper::Dialog::ShowAwards({reply.goods}, GameItem::getName(reply.goods.type, reply.goods.id));
    addPropNumber(reply.goods);
    // The price is taken by adding its negative, 30 as -30. This comes before the shop's redraw,
    // which reads the balance from the item counts.
    addPropNumber(reply.price.type, reply.price.id, -reply.price.amount);
    auto* shop = getDialog<RankpickShopLayer>();
    // The index is empty until a purchase dialog has been opened in this shop, and then no cell
    // needs a redraw.
    if (shop && shop->getIndex()) shop->UpdataShopitemStatus(*shop->getIndex());
}

void onBestGradeAward(const GetMatchMaxAward::Reply& reply) {
    if (auto* awards = getDialog<RankpickAwardLayer>()) awards->getRewardSuccess(reply.grade);
    AddPropData(reply.rewards, true);
    showRewardBox(reply.rewards);
    if (auto* screen = getDialog<RankpickLayer>()) screen->UpdataAwardRed();
}

}  // namespace

void registerRankedReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyMatchPvpInfo>(onStanding);
    handlers.on<FightMatchPvp>(onMatched);
    handlers.on<RankedResult>(onResult);
    handlers.on<BuyMatchStoreItem>(onBought);
    handlers.on<GetMatchMaxAward>(onBestGradeAward);
}
