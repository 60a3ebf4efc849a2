#include "net/send_message.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/fight.h"
#include "protocol/mode_starts.h"
#include "protocol/teams.h"
#include "routes/team.h"
#include "tables/challenges.h"
#include "tables/stage_ids.h"
#include "widgets/team_editor/common_edit_layer.h"

namespace {

const StageRecord& contextLevel() {
    const StageContext& context = g_stageData();
    return context.mode == STAGE_MODE_FESTIVAL ? *tables::_level(context.chapter, context.level)
                                               : *level_xml_data(context.level);
}

HeroSelection entryLimits() {
    const StageContext& context = g_stageData();
    const auto rule = context.chapter == CHALLENGE_CHAPTER ? new_level_mode_xml_data(context.level) : nullptr;
    if (!rule) return {};
    return {.job = rule->champion_type_can_enter, .tip = rule->champion_can_enter_hint};
}

void startStageFight() {
    const int level = g_stageData().level, hard = g_stageData().hard.value_or(1), mode = g_stageData().mode;
    if (isJobTeamLevel(level)) return startFight(BattleKind::Challenge, FightJobTeamLevel{level, hard});
    if (mode == STAGE_MODE_FESTIVAL) return startFight(BattleKind::Topic, FightLevel{FIGHT_THEME_LEVEL, level});
    if (mode == chapter_guild_boss_type)
        return startFight(BattleKind::Guild, FightGuildCopy{level - chapter_guild_boss_type * LEVEL_IDS_PER_MODE});

    switch (contextLevel().settlement_type) {
        case StageSettlement::Campaign: return startFight(BattleKind::Normal, FightLevel{FIGHT_LEVEL, level});
        case StageSettlement::WineOffering:
            return startFight(BattleKind::Challenge, FightChallengeLevel{FIGHT_RUHUA_LEVEL, level, hard});
        case StageSettlement::HorseRace:
            return startFight(BattleKind::Challenge, FightChallengeLevel{FIGHT_HORSE_LEVEL, level, hard});
    }
}

// Gives the command that stores it on the server.
Command storeTrialTeam(int level, const LineUp& team) {
    TeamsData& teams = qxdata::Teams();
    switch (level) {
        case ATTACK_TRIAL_STAGE: teams.setAtkTeam(team); return SET_ATK_TEAM_MEMBER;
        case DEFENCE_TRIAL_STAGE: teams.setDefTeam(team); return SET_DEF_TEAM_MEMBER;
        default: teams.setSupTeam(team); return SET_SUP_TEAM_MEMBER;
    }
}

// Edits the team of the level that the stage context names: of the campaign, a challenge, a festival or the guild.
class FightEditLayer : public CommonEditLayer {
public:
    FightEditLayer()
        : CommonEditLayer("FIGHT_EDIT", {.team = teamOfLevel(g_stageData().level),
                                         .selectData = entryLimits(),
                                         .recommendedPower = static_cast<double>(contextLevel().zhandouli)}) {}

    void _fightCallback() override {
        const int level = g_stageData().level;
        if (level == SINGLE_BLADE_STAGE) return startStageFight();
        // The fight asked for is the one pressed for, though the player turns to another stage before the team is
        // stored; the stage shown stays current until the fight's reply enters the stage it asked for.
        auto fight = [pressed = g_stageData()] {
            const StageContext shown = g_stageData();
            takeStage(pressed);
            startStageFight();
            takeStage(shown);
        };
        if (!isRoleTrial(level)) return sendLandTeam(fight);
        sendMessage(SetTrialTeamMember{storeTrialTeam(level, storedTeam()), storedTeam()}, fight);
    }
};

}  // namespace

void routes::team::openStageEditor(OnBack onBack) { make<FightEditLayer>()->open(std::move(onBack)); }

void routes::team::fightStageAtOnce() { make<FightEditLayer>()->_fightCallback(); }
