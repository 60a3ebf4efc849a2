#include "host/battle.h"
#include "net/reply_handlers.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "protocol/festival_events.h"
#include "routes/battle.h"
#include "routes/fight_manager.h"

// The starts and the results of the events' boss fights.

namespace {

// A retry from the result screen runs the host's last battle again.
// The battle is of the stage that was asked for, though the player has turned the stage map since.
void enterUnlessRestarted(int levelId, void (*enter)(int levelId)) {
    if (g_stageData().restart_fight_flag) return RePlay::restart();
    RePlay::restoreStage();
    enter(levelId);
}

void enterGourdStage(int levelId) {
    g_stageData().level = levelId;
    routes::battle::enterGuard();
}

void onGourdVictory(const GourdFightResult::Reply& reply) {
    FightWinRecord record{.kind = VictoryKind::Huluwa, .score = 0};
    record.addBonus(reply.drops, RewardMark::Perfect);
    routes::battle::showVictory(std::move(record));
}

void onMergeVictory(const MergeFightResult::Reply& reply) {
    FightWinRecord record{.kind = VictoryKind::MergeFight, .score = 0, .gold = reply.gold};
    record.addBonus(reply.drops);
    record.addBonus(reply.perfect, RewardMark::Perfect);
    routes::battle::showVictory(std::move(record));
}

}  // namespace

void registerEventFightReplies(ReplyHandlers& handlers) {
    handlers.on<HuluwaFightStart>(
        [](const HuluwaFightStart::Reply& reply) { enterUnlessRestarted(reply.levelId, enterGourdStage); });
    // Without a list of its own the battle would be handed the drops of the battle before.
    handlers.on<ScoreLevelFightStart>([](const ScoreLevelFightStart::Reply& reply) {
        g_levelWinGift().clear();
        enterUnlessRestarted(reply.levelId, routes::battle::enterCommonFightPVE);
    });
    handlers.on<FightMergeActivity>([](const FightMergeActivity::Reply& reply) {
        g_levelWinGift() = reply.drops;
        enterUnlessRestarted(reply.levelId, routes::battle::enterCommonFightPVE);
    });
    handlers.on<GourdFightResult>(onGourdVictory);
    handlers.on<MergeFightResult>(onMergeVictory);
}
