/*
 * Routes the celebration's server messages into the player's records, and from there to the
 * screens. Pushes replace or update the stored tasks and total score, while the answers to a claim
 * and to an exchange both credit their goods and show them in a reward box.
 */
#include "features/lottery/wishing_layer.h"
#include "net/reply_handlers.h"
#include "player/events/lotteries.h"
#include "player/item_lists.h"
#include "protocol/wishing.h"
#include "routes/city.h"
#include "widgets/reward_box.h"

namespace {

constexpr int CITY_BADGE_TASK = 2;  // a claimable second task of a day redraws the city's wishing badge

// The record is stored before the badge is redrawn, so the badge can see the new state. The
// remainder by 1000 is the task's place within its day: 3002 gives 2 and redraws the badge, 3001
// does not.
void onTaskChange(const NotifyXyqdTaskChange::Reply& push) {
    qxdata::WishingCelebration().updateData(push.task);
    if (push.task.state == 1 && push.task.id % 1000 == CITY_BADGE_TASK) routes::city::_updateWishingRed();
}

void onRewards(const ItemTriples& rewards) {
    AddPropData(rewards, true);
    showRewardBox(rewards);
}

}  // namespace

// An open celebration shows each new total score.
void registerWishingReplies(ReplyHandlers& handlers) {
    // The listener has no owning screen, so it looks the celebration up at each event and does
    // nothing while it is closed.
    helper::EventDispatcher().addEventListener<WishingScoreChanged>(nullptr, [] {
        if (auto* celebration = WishingCelebrationLayer::find())
            celebration->setScore(qxdata::WishingCelebration().getTotalScore());
    });
    handlers.on<NotifyXyqdAllInfo>([](const NotifyXyqdAllInfo::Reply& push) {
        qxdata::WishingCelebration().AddData(push.totalScore, push.tasks);
    });
    handlers.on<NotifyXyqdTaskChange>(onTaskChange);
    handlers.on<NotifyXyqdScoreChange>(
        [](const NotifyXyqdScoreChange::Reply& push) { qxdata::WishingCelebration().setTotalScore(push.totalScore); });
    handlers.on<GetXyqdReward>([](const GetXyqdReward::Reply& reply) { onRewards(reply.rewards); });
    handlers.on<XyqdDuihuan>([](const XyqdDuihuan::Reply& reply) { onRewards(reply.goods); });
}
