/*
 * Takes the server's replies for the magic pot event, puts them in the player's stores and then
 * redraws the screen if it is open. The stores are written first because the screen draws from
 * them. The screen is looked up by name for each reply, so a reply that arrives after it was
 * closed still updates the data.
 */
#include "base/text.h"
#include "engine/node_timers.h"
#include "features/lottery/magic_pot_layer.h"
#include "net/reply_handlers.h"
#include "player/events/lotteries.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/magic_pot.h"
#include "ui/game_notice.h"
#include "widgets/reward_box.h"

namespace {

constexpr double REFRESH_AFTER_REWARD = 0.34;

Record<ActivityInfo> openMagicPot() { return get_activity_info(getActivityOpenByType(ACTIVITY_MAGIC_POT)); }

// The hammers and the prizes count whether or not the screen is still open; the pots change only on it.
void onSmash(const MagicPotHit& hit) {
    // The reply gives the number of hammers used, so it is added with a minus sign; without an
    // open event there is no item id to take them from.
    if (const auto pot = openMagicPot()) {
        addPropNumber(pot->commodity.buy_item_type, pot->commodity.buy_item, -hit.hitNum);
    }
    // Must be stored before the delayed redraw, which draws the pots from this smash.
    qxdata::LuckMagicPot().setHitData(hit);
    showRewardBox(hit.hitReward);
    AddPropData(hit.hitReward, true);
    // The screen is searched for when the delay ends, not before, as the player may close it in
    // between.
    runFunctionAfeterDelay(
        [] {
            if (auto* screen = LuckMagicPotLayer::find()) {
                screen->getServerDataOnServer();
                screen->updateUi_rightInfo_bigPot();
            }
        },
        REFRESH_AFTER_REWARD);
}

void onRanking(const MagicPotRanking& ranking) {
    qxdata::LuckMagicPot().setRankData(ranking);
    if (auto* screen = LuckMagicPotLayer::find()) screen->updataUi_leftTop();
}

void onLog(const GetLuckyHammerLog::Reply& reply) {
    qxdata::LuckMagicPot().setLogData(reply.logdata);
    if (auto* screen = LuckMagicPotLayer::find()) screen->updateUi_leftDown();
}

void onLuckTaken(const LuckyHammerLogScore::Reply& reply) {
    qxdata::LuckMagicPot().setLuckData(reply.luckid);
    qxdata::LuckMagicPot().setLogData(reply.logdata);
    if (const auto pot = openMagicPot()) {
        // The points in the notice come from the event's table, not from the reply.
        GameNotice::ShowTextNotice(formatText("Vận may tới tay ~ Điểm + %d", pot->commodity.lucky_score));
    }
    if (auto* screen = LuckMagicPotLayer::find()) {
        // The score has changed on the server, so the record is asked for again; that request also
        // brings a new leaderboard and log.
        screen->getServerDataOnServer();
        screen->updataUi_leftTop();
    }
}

}  // namespace

void registerMagicPotReplies(ReplyHandlers& handlers) {
    handlers.on<LuckyHammerLottery>(onSmash);
    handlers.on<GetLuckyHammerRank>(onRanking);
    handlers.on<GetLuckyHammerLog>(onLog);
    handlers.on<LuckyHammerLogScore>(onLuckTaken);
}
