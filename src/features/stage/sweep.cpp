/*
 * Sends sweep requests and applies their replies to the player's data. sendSweep notes the target
 * and the mode in LastSweep, and onSweep reads them back when the reply comes. The mode in the
 * stage context picks the request: territory, plain level or challenge. Currency, items and growth
 * are stored first, and the screens are refreshed after that.
 */
#include "features/stage/sweep.h"

#include "base/game_constants.h"
#include "features/stage/sweep_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/levels.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/stage_rewards.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "routes/territory.h"
#include "tables/buy_back_stages.h"

namespace {

// A reply does not say what was swept.
struct LastSweep {
    static constexpr Scope scope = Scope::Player;
    SweepTarget target;
    int mode = 0;
};

// For other levels there is no command, and sendSweep then sends nothing.
std::optional<Command> challengeSweepOf(int levelId) {
    if (levelId == WINE_OFFERING_STAGE) return SWEEP_DIAOCHAN_LEVEL;
    if (levelId == HORSE_RACE_STAGE) return SWEEP_HORSE_LEVEL;
    return isJobTeamLevel(levelId) ? std::optional(SWEEP_JOB_TEAM_LEVEL) : std::nullopt;
}

void applyGrowth(const LineUp& team, const GrowthAfterFight& growth) {
    setLevel(growth.level);
    qxdata::Base().setExp(growth.exp);
    // Team and reply are matched by place, up to the shorter of the two: a team of 5 with 3
    // entries changes the first three.
    for (std::size_t place = 0; place < std::min(team.size(), growth.heroList.size()); ++place) {
        const auto hero = qxdata::Heros().getHero(team[place]);
        if (!hero) continue;
        hero->setLevel(growth.heroList[place].level);
        hero->setExp(growth.heroList[place].exp);
        qxdata::Heros().setHero(team[place], *hero);
    }
}

void applySweep(int levelId, const SweepRsp& reply) {
    // Each result costs one token. The size is signed, so ten results add -10 instead of wrapping
    // round.
    qxdata::Currency().addSweepToken(-std::ssize(reply.m_stBonusListVec));
    for (const ItemTriples& result : reply.m_stBonusListVec) {
        // This runs once per result, so three sweeps count three times; levels with buy-back are
        // left out.
        if (!hasBuyBack(levelId)) qxdata::Stage().getStage(levelId).changeTimes();
        for (const ItemTriple& item : result) addPropNumber(item);
    }
    applyGrowth(teamOfLevel(levelId), reply.growth());
}

void onSweep(const SweepRsp& reply) {
    // A copy, so that a sweep sent during the steps below cannot change the target under them.
    const LastSweep sweep = state<LastSweep>();
    applySweep(sweep.target.level, reply);
    // The dialog reads heroes and owned amounts from the player's data, so it must come after
    // applySweep.
    if (auto* dialog = getDialog<SweepLayer>()) dialog->handle_srv_rsp(reply);
    if (sweep.mode == STAGE_MODE_CHALLENGE && !sweep.target.goalItem) routes::stage::refreshChallengeEntries();
    if (sweep.mode == chapter_climb_pvp_type) routes::territory::OnSweepUpdata();
    routes::hero::refreshAfterSweep();
}

}  // namespace

void sendSweep(const SweepTarget& target, int times) {
    const StageContext& context = g_stageData();
    // Each request overwrites the last note, so a reply is matched to the latest sweep sent.
    state<LastSweep>() = {target, context.mode};
    if (context.mode == chapter_climb_pvp_type) return sendMessage(SweepTerritory{target.camp, times});
    if (context.mode != STAGE_MODE_CHALLENGE) return sendMessage(SweepLevel{target.level, times});
    // Challenge requests take the level from the context, not from the target, and difficulty 1
    // when none is set.
    if (const auto command = challengeSweepOf(context.level))
        sendMessage(SweepChallengeLevel{*command, context.level, context.hard.value_or(1), times});
}

void registerSweepReplies(ReplyHandlers& handlers) {
    handlers.on<SweepLevel>([](const SweepRsp& reply) {
        onSweep(reply);
        routes::hero_extras::updateMysteryDetail();
    });
    for (const Command command : {SWEEP_DIAOCHAN_LEVEL, SWEEP_HORSE_LEVEL, SWEEP_JOB_TEAM_LEVEL})
        handlers.on<SweepChallengeLevel>(command, onSweep);
    handlers.on<SweepTerritory>(onSweep);
    handlers.on<NotifyBuyBackInfo>(
        [](const NotifyBuyBackInfo::Reply& news) { qxdata::Base().setBuyBackInfo(news.rows); });
}
