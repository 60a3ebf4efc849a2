/*
 * Decides the badges of the play hub and of the city's event buttons from the open activities, the
 * player's counters and the visit marks. An activity id of 0 means closed, and the event checks
 * test for it before they read any table. The two dice board checks share openDiceBoard.
 */
#include "rules/badges/play.h"

#include "player/currency.h"
#include "player/events/open_activities.h"
#include "player/events/play_hub.h"
#include "rules/badges/checks.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "tables/small_features.h"

namespace {

constexpr int CARDS_TO_FLIP = 12;

Record<DiceBoard::Info> openDiceBoard() {
    const int id = getActivityOpenByType(ACTIVITY_DICE_BOARD);
    return id == 0 ? nullptr : &activity_desc_xml_data<DiceBoard>(id).info;
}

// A closed activity, a missing record and a missing counter all give 0, which the badge treats as
// no uses left.
std::int64_t fortuneCatUsesLeft() {
    const int id = getActivityOpenByType(ACTIVITY_FORTUNE_CAT);
    const auto record = id == 0 ? nullptr : qxdata::Base().findActivityInfo(id);
    if (!record || !record->m_iLeftTime) return 0;
    const auto left = lookup(*record->m_iLeftTime, "left_times");
    return left ? *left : 0;
}

}  // namespace

bool isNeedBankRed() {
    const auto periodOf = [](Timestamp time) {
        // The day is compared before the part of the day. With a refresh every 6 hours, a visit at
        // 11:00 falls in part 1 and 13:00 in part 2, so the badge lights; just after midnight the
        // part is 0 again, but the later day wins.
        return std::pair(serverDayNumber(time),
                         floorDivide(timestampToServerDateTime(time).hour, getBankRefreshTime()));
    };
    return periodOf(getServerTime()) > periodOf(checkActivityNew("bank"));
}

bool isNeedLanternRed() {
    const LanternCycleState cycle = getMulticolorLanternInfo();
    return cycle.open && std::ssize(qxdata::Base().getMultiColorLanternVec()) < cycle.lanternCount;
}

bool isNeedJoyfulRed() {
    if (!getTurnCardTimeInfo().open) return false;
    const BaseData& player = qxdata::Base();
    if (player.getLeftTurnCardCount() > 1 && player.getTurnCardCount() < CARDS_TO_FLIP) return true;
    const std::string& bitmap = player.getTurnCardAwardBitmap();
    // Bit 0 stands for no prize and is taken off the count. Three set bits with bit 0 among them
    // mean two prizes taken, so a third one reached lights the badge.
    const auto taken = std::ranges::count(bitmap, '1') - isBitSet(bitmap, 0);
    const auto isReached = [&](const auto& prize) { return player.getTurnCardCount(true) >= prize.first; };
    return std::ranges::count_if(getTurnCardAward(), isReached) > taken;
}

bool isNeedMonopolyLayerRed() {
    const auto board = openDiceBoard();
    // A waiting reward lights the badge even after a visit; dice in hand do so only before it.
    return board && (qxdata::Base().hasRewardWaiting(getActivityOpenByType(ACTIVITY_DICE_BOARD)) ||
                     (isUnvisited("monopoly") && getPropNumber(board->dice_item_type, board->dice_item_id) > 0));
}

bool isNeedLotteryLayerRed() {
    const auto board = openDiceBoard();
    return board && qxdata::Base().getLuckyCoinNumber() >= board->coin_item_num;
}

bool isNeedTimeLimitGodWillLayerRed() {
    const int id = getActivityOpenByType(ACTIVITY_LIMITED_GOD);
    return id != 0 && (qxdata::Base().hasRewardWaiting(id) || isUnvisited("timelimitgodwill") ||
                       getActivityTimeLimitGodWillInfoData(id).daily_free_count > qxdata::Base().getCountDownHero());
}

bool isNeedFortuneCatRed() {
    const std::int64_t left = fortuneCatUsesLeft();
    if (left <= 0) return false;
    const FortuneCatPayments& payments = getFortuneCatData(FORTUNE_CAT_ACTIVITY_ID);
    // Turns the uses left into the position of the next use: with ten rows, 10 left gives row 1
    // and 3 left gives row 8.
    const auto next = atPosition(payments, std::ssize(payments) - left + 1);
    return isUnvisited("luckycat") || (next && qxdata::Base().getVipLevel() > next->vip_level &&
                                       qxdata::Currency().getYuanBao() > next->need_yuanbao);
}
