/*
 * Pays each stage of the race once, on the player's claim. The power compared is the one last
 * stored in ReportedPower, and the claimed stages live in a bitmap that also goes out with the
 * user info.
 */
#include "protocol/fight_power_event.h"
#include "base/bitmap.h"
#include "localserver/fight_power.h"
#include "localserver/server.h"
#include "protocol/user_info.h"
#include "tables/activity/score_events.h"

// The fight-power race of the first server days: each stage's reward once the battle team's power passes it.
namespace localserver {
namespace {

struct FightPowerStages {
    static constexpr const char* savedAs = "fight_power_stages";
    std::string taken = fixStringToChar64("");
    FIELDS(taken)
};

// The first and the last day both belong to the event.
bool isRunning(Session& s) {
    const FightPowerEvent::Desc& desc = get_fight_power_rank_active_data().desc;
    return s.serverOpenDay() >= desc.begin_day && s.serverOpenDay() <= desc.end_day;
}

GetFightPowerActivityStageBonus::Reply claimStage(Session& s, const GetFightPowerActivityStageBonus& request) {
    const auto& stages = get_fight_power_rank_active_data().stage_bonus;
    require(isRunning(s), ACTIVITY_NOT_OPEN);
    require(request.stage >= 1 && request.stage <= std::ssize(stages), PARAMETER_ERROR);
    std::string& taken = s.data<FightPowerStages>().taken;
    require(!isBitSet(taken, request.stage), REWARD_ALREADY_TAKEN);
    // Stages count from 1 in the request and in the bitmap, but from 0 in the table, so stage 1
    // reads entry 0. The range check above keeps this index valid.
    const FightPowerEvent::StageBonus& stage = stages[request.stage - 1];
    // The power must exceed the threshold: with one of 50000, a power of 50000 is refused and
    // 50001 passes.
    require(s.data<ReportedPower>().battleTeam > stage.fight_power, CONDITION_NOT_MET);
    setBitMapStatusByIndex(taken, request.stage);
    s.grant(stage.rewards);
    return {request.stage, stage.rewards};
}

}  // namespace

void addFightPowerEventAnswers(Server& server) {
    server.on<GetFightPowerActivityStageBonus>(claimStage);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        reply.avatar.m_strFightPowerRankStageBitmap = s.data<FightPowerStages>().taken;
    });
}

}  // namespace localserver
