/*
 * Registers the handlers for the score-level messages. The notices write into
 * qxdata::ScoreLevel(), which the screens read when they draw, while the fight result opens the
 * victory screen and a box claim adds and shows its rewards.
 */
#include "features/festival/score_levels/integral_activity_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/events/festivals.h"
#include "player/item_lists.h"
#include "protocol/fight.h"
#include "protocol/score_level.h"
#include "routes/battle.h"
#include "widgets/reward_box.h"

namespace {

void onFightResult(const ScoreLevelResult::Reply& reply) {
    // Built from the current level and exp with an empty last part, so the record shows no growth
    // from this fight.
    const GrowthAfterFight unchanged{qxdata::Base().getLevel(), qxdata::Base().getExp(), {}};
    FightWinRecord record{.kind = VictoryKind::ScoreLevel, .score = 0, .growth = unchanged, .myScore = reply.score};
    record.addBonus(reply.items, RewardMark::Perfect);
    routes::battle::showVictory(std::move(record));
}

void onRewardTable(const ScoreLevelRewardInfoNotice::Reply& push) {
    // Stored before the redraws, since both screens read the table back from the shared state.
    // Either screen may be closed, and each is then skipped.
    qxdata::ScoreLevel().setRewardTable(push.taken);
    if (auto* boxes = getDialog<IntegralRewradLayer>()) boxes->initRewaradList();
    if (auto* screen = getDialog<IntegralActivityLayer>()) screen->updateRed();
}

}  // namespace

void registerScoreLevelReplies(ReplyHandlers& handlers) {
    handlers.on<ScoreLevelInfoNotice>([](const ScoreLevelState& event) { qxdata::ScoreLevel().init(event); });
    handlers.on<ScoreLevelBaseInfoNotice>(
        [](const ScoreLevelBaseInfoNotice::Reply& push) { qxdata::ScoreLevel().setBaseInfo(push.base); });
    handlers.on<ScoreLevelLevelInfoNotice>([](const ScoreLevelLevelInfoNotice::Reply& push) {
        qxdata::ScoreLevel().setOneLevelInfo(push.levelId, push.value);
    });
    handlers.on<ScoreLevelRewardInfoNotice>(onRewardTable);
    handlers.on<ScoreLevelResult>(onFightResult);
    handlers.on<ScoreLevelGetBoxReward>([](const ScoreLevelGetBoxReward::Reply& reply) {
        AddPropData(reply.rewards);
        showRewardBox(reply.rewards);
    });
}
