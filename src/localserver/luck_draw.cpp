/*
 * Answers LuckyBoxLottery in one pass: checks the activity, the count and the bag, takes the keys,
 * draws and grants the prizes, then raises the activity's progress and marks the tiers it meets.
 * Marking a tier grants nothing here.
 */
#include "base/bitmap.h"
#include "base/found.h"
#include "localserver/activity_records.h"
#include "localserver/server.h"
#include "protocol/activity_panels.h"
#include "tables/activity/catalogue.h"

// The magic box: keys open it once or ten times, each opening gives a prize of its bag and counts towards its
// achievements.
namespace localserver {
namespace {

constexpr int MOST_PRIZES = 16, TEN = 10, KEYS_FOR_TEN = 9;

LuckyBoxLottery::Reply draw(Session& s, const LuckyBoxLottery& request) {
    const auto activity = get_activity_info(request.activityId);
    require(activity && activity->desc.type == ACTIVITY_LUCK_DRAW, PARAMETER_ERROR);
    require(request.count == 1 || request.count == TEN, PARAMETER_ERROR);
    const auto bag = getLuckDrawItems(request.activityId);
    require(bag && !bag->empty(), PARAMETER_ERROR);
    const ActivityCommodity& box = activity->commodity;
    const ItemTriple keys{box.buy_item_type, box.buy_item, request.count == TEN ? KEYS_FOR_TEN : 1};
    s.pay(keys);
    // Only the first 16 rows of the bag can be won; a shorter bag uses all of its rows.
    const int prizes = static_cast<int>(std::min<std::ptrdiff_t>(std::ssize(*bag), MOST_PRIZES));
    ItemTriples won;
    for (int opening = 0; opening < request.count; ++opening) {
        const BagRow& prize = bag->at(s.random().between(0, prizes - 1));
        won.push_back({prize.item_type, prize.card_id, prize.num});
    }
    s.grant(won);
    ActivityRow& row = s.data<ActivityBook>().row(request.activityId);
    // Counts openings, not keys: ten openings add 10 though they cost 9 keys. From 8 the progress
    // jumps to 18, so the loop compares every tier, as several may be met at once.
    row.progress += request.count;
    for (const ActivityTier& tier : activity->tiers()) {
        if (row.progress >= tier.count) setTier(row.complete, tier.order);
    }
    return {{}, {}, won, keys};
}

}  // namespace

void addLuckDrawAnswers(Server& server) { server.on<LuckyBoxLottery>(draw); }

}  // namespace localserver
