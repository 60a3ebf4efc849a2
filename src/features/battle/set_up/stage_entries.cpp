/*
 * Turns the chosen stage into a running battle. The entry functions at the end pick a table row, a
 * war god role and a team; the helpers above them build the base message, hand it to
 * NativeBattleConfig with teams and drops, and call startBattle last. The chosen chapter, level,
 * mode and difficulty travel through the shared g_stageData, not through arguments. An entry that
 * receives a level therefore has to store it there before it builds the message.
 */
#include "features/battle/fight_context.h"
#include "features/battle/set_up/frame.h"
#include "host/battle.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/events/festivals.h"
#include "player/modes/entire_war.h"
#include "player/modes/team_war.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/stats/logic_formula.h"
#include "routes/fight_manager.h"
#include "tables/challenges.h"
#include "tables/entire_war.h"
#include "tables/settings.h"
#include "tables/stages.h"

namespace {

constexpr int AUTO_FIGHT_STAGE = 49;
constexpr int ALLY_PLACES = 3;
constexpr int FIRST_GOURD_LEVEL = 9001;

// Either condition is enough: a player at VIP level 0 whose normal-mode init index stands at level
// 48 gets no auto fight, and gets it at 49.
bool _dealEnableAuto() {
    return qxdata::Base().getVipLevel() >= 1 ||
           qxdata::Stage().getInitIndex(STAGE_MODE_NORMAL).levelId >= AUTO_FIGHT_STAGE;
}

// Chapter, level and mode come from g_stageData, while map, music, monster level and boss times
// come from the row. The two can differ, so passing another row does not change the ids that the
// battle reports.
FightBaseMsg stageBattle(const StageRecord& row) {
    FightBaseMsg base = beginSetUp();
    base.chapterid = g_stageData().chapter;
    base.levelid = g_stageData().level;
    base.modeid = static_cast<BattleModeId>(g_stageData().mode);
    base.mapContentFile = row.config;
    base.mapBgFile = row.bg;
    base.bgMusicIndex = row.music;
    base.monster_level = row.monster_level;
    base.bossTime = row.time_limit;
    base.bossStormTime = row.boss_fury_time;
    base.enableAuto = _dealEnableAuto();
    return base;
}

// A stage of a chapter, a challenge or the tower, with its bonus, coins and story.
FightBaseMsg campaignBattle(const StageRecord& row) {
    const StageContext& fight = g_stageData();
    FightBaseMsg base = stageBattle(row);
    // A stage without a difficulty counts as difficulty 1. currentChallenge() uses the same
    // fallback, so the id sent here and the row picked there agree.
    base.hardid = fight.hard.value_or(1);
    // A festival stage is sent to the battle as an ordinary Stage, and its chapter is not looked
    // up, so the perfect-level bonus keeps the value that beginSetUp() gave it.
    if (fight.mode == STAGE_MODE_FESTIVAL) {
        base.modeid = BattleModeId::Stage;
    } else {
        base.perfect_level_bunus = tables::_chapter(fight.mode, fight.chapter)->pefect_point;
    }
    base.bossReleaseCoinNum = stageTables().level_points_xml.level_points.kill_monster_percent;
    base.boxReleaseCoinNum = stageTables().level_points_xml.level_points.open_box_gold;
    base.guideFile = row.guide;
    base.storyFile = row.story;
    base.enableCrash = true;
    return base;
}

Record<StageRecord> currentStage() { return tables::_level(g_stageData().chapter, g_stageData().level); }
// A challenge keeps one row for each difficulty, and atPosition counts from 1, so difficulty 1 is
// the first row.
Record<StageRecord> currentChallenge() {
    return atPosition(*event_level_xml_data(g_stageData().level), g_stageData().hard.value_or(1));
}

void _pushHelperHeroInfo() {
    std::vector<StageAlly> allies = currentStage()->allies;
    // Exactly three helpers are pushed. A row with one ally is filled up with two default entries,
    // and one with four loses the last. The list is a copy, so the table's row keeps its own
    // length.
    allies.resize(ALLY_PLACES);
    for (const StageAlly& ally : allies)
        NativeBattleConfig().pushOneHelperNPC(FightManager::_toNPCCardVO(ally.card, ally.level, ally.star, ally.color));
}

// Cards are scaled only from pve_start_value upward, that value included. Below it the default
// ratios are returned and the stage's own strength is not looked at.
CardRatios pveAmplifier(double power, const StageRecord& stage) {
    return power >= getFightPowerRatio().info.pve_start_value
               ? amplifier(power, stage.zhandouli, getFightPowerRatio().pve)
               : CardRatios();
}

void enterCampaign(const StageRecord& row, WarGodRole god, TeamKind team, const CardRatios& boost = {}) {
    NativeBattleConfig().pushBaseMsg(campaignBattle(row));
    FightManager::_pushMyWushenInfo(god);
    pushOwnTeam(team, boost);
    _pushHelperHeroInfo();
    pushDrops(g_levelWinGift());
    startBattle();
}

// Leaves the player's team and startBattle() to the caller, because each boss mode sends a
// different team. Without drops given it still pushes an empty list.
void pushBossBattle(const FightBaseMsg& base, const ItemTriples& drops = {}) {
    NativeBattleConfig().pushBaseMsg(base);
    pushDrops(drops);
    FightManager::_pushMyWushenInfo(WarGodRole::Fights);
}

// A gourd's guard run names its level; the endless levels' own run none.
void enterEndless(const std::string& map, std::int64_t score, int startFloor, int guardLevel = 0) {
    // Starts from beginSetUp() and not from stageBattle(), since there is no stage row here: the
    // map name, score and starting floor are passed in instead.
    FightBaseMsg base = beginSetUp();
    base.modeid = BattleModeId::Endless;
    base.levelid = guardLevel;
    base.mapContentFile = map;
    base.mapBgFile = "map_bg7";
    base.infiniteScore = score;
    base.infiniteFlurryToLevel = startFloor;
    NativeBattleConfig().pushBaseMsg(base);
    FightManager::_pushMyWushenInfo(WarGodRole::Fights);
    pushOwnTeam(TeamKind::Pve);
    startBattle();
}

}  // namespace

namespace routes::battle {

void enterNormal() {
    const StageContext& fight = g_stageData();
    auto row = currentStage();
    if (sdk::GetIOSDebug())
        row = tables::_level(tables::_defaultconfig().iosdebug.chapter, tables::_defaultconfig().iosdebug.level);
    // This comes after the debug replacement and so wins over it: the wine offering and horse race
    // stages take their row from the challenge table in any case.
    if (fight.level == WINE_OFFERING_STAGE || fight.level == HORSE_RACE_STAGE) row = currentChallenge();
    // Only normal and elite stages scale the player's cards by fight power; all other modes pass
    // default ratios. The strength compared is that of currentStage(), even when another row was
    // chosen above.
    const bool boosted = fight.mode == STAGE_MODE_NORMAL || fight.mode == STAGE_MODE_ELITE;
    enterCampaign(*row, WarGodRole::Fights, TeamKind::Pve,
                  boosted ? pveAmplifier(getMyTotalFightPower(TeamKind::Pve), *currentStage()) : CardRatios());
}

// The level must have a job team: value() has no fallback for a level without one.
void enterJob() { enterCampaign(*currentChallenge(), WarGodRole::Rests, jobTeamOfLevel(g_stageData().level).value()); }
void enterClimbTower() { enterCampaign(*currentStage(), WarGodRole::Rests, TeamKind::Pve); }

// Takes no level, so g_stageData must already hold the guild boss's level when this is called.
void enterGuildBoss(std::int64_t lostHp, std::int64_t totalHp) {
    FightBaseMsg base = stageBattle(*get_guildboss_level_data(g_stageData().level));
    base.bossLostHP = lostHp;
    base.bossTotalHP = totalHp;
    base.multiPlayerBoss = true;
    pushBossBattle(base);
    pushOwnTeam(TeamKind::Pve);
    startBattle();
}

void enterEntireWarPVE(int level, std::int64_t lostHp, std::int64_t totalHp) {
    // Stored before stageBattle() runs, which reads the level from here; otherwise the message
    // would carry the level of the stage chosen before.
    g_stageData().level = level;
    FightBaseMsg base = stageBattle(*get_entirewar_level_data(level));
    base.bossLostHP = lostHp;
    base.bossTotalHP = totalHp;
    base.worldRatio = getEntireWarWorldAddition(qxdata::EntireWar().getWorldLevel());
    base.multiPlayerBoss = foughtWarCityHasSharedBoss();
    pushBossBattle(base);
    pushOwnTeam(TeamKind::EntireWar, {}, arsenalBuffs());
    startBattle();
}

void enterCommonFightPVE(int level) {
    g_stageData().level = level;
    const BattleKind kind = qxdata::Stage().getMode();
    // Merge fights and score levels send the player's own team and carry the win gift as drops. A
    // team war sends the team's cards instead, scaled by the team's total power against this row,
    // and its drops are empty.
    const bool alone = kind == BattleKind::MergeFight || kind == BattleKind::ScoreLevel;
    const StageRecord& row = *get_guildboss_level_data(level);
    FightBaseMsg base = stageBattle(row);
    // stageBattle() leaves the story out, so the one kind here that tells a story adds it.
    if (kind == BattleKind::ScoreLevel) base.storyFile = row.story;
    pushBossBattle(base, alone ? g_levelWinGift() : ItemTriples());
    _pushHelperHeroInfo();
    if (alone) pushOwnTeam(TeamKind::Pve);
    if (kind == BattleKind::TeamWar) pushTeamWarCards(pveAmplifier(qxdata::TeamWar().getMyTeamTotalPower(), row));
    startBattle();
}

void enterQiYuPVE(int eventType, std::int64_t lostHp, int level) {
    g_stageData().level = level;
    const StageRecord& row = *get_guildboss_level_data(level);
    FightBaseMsg base = stageBattle(row);
    base.bossLostHP = lostHp;
    // The treasure guard is the one adventure event with a shared boss, and its war gods rest; in
    // the other events they fight.
    base.multiPlayerBoss = eventType == TREASURE_GUARD_EVENT;
    // The adventure hands its war gods before its base message.
    FightManager::_pushMyWushenInfo(base.multiPlayerBoss ? WarGodRole::Rests : WarGodRole::Fights);
    NativeBattleConfig().pushBaseMsg(base);
    pushDrops({});
    FightManager::_pushQiYuMyTeamInfo(row.zhandouli, {}, true);
    startBattle();
}

void enterInfinite() {
    // The run starts a set distance below the best level reached: with a best of 50 and a jump of
    // 10, it begins at 40.
    enterEndless("unlimit_level", qxdata::Base().getUnlimitScore(),
                 qxdata::Base().getUnlimitLevelMaxArrived() - unlimit_level_data().main.jump_level_from_max);
}

void enterGuard() {
    const std::array modes{&unlimit_level1_data(), &unlimit_level2_data(), &unlimit_level3_data()};
    // Gourd levels count up from 9001, so 9001 gives 1, which selects unlimit_level1_data() and
    // the map "unlimit_level1". Level 9004 gives 4, for which there is no entry, and falls back to
    // the plain endless map and table.
    const int number = g_stageData().level - (FIRST_GOURD_LEVEL - 1);
    const auto mode = atPosition(modes, number);
    const auto found = lookup(qxdata::GourdData().getTaskskInfo(), g_stageData().level);
    // A gourd without a record yet plays with a default one, so a missing entry does not stop the
    // battle.
    const GourdGuardRecord record = found ? *found : GourdGuardRecord();
    enterEndless("unlimit_level" + (mode ? std::to_string(number) : ""), record.score,
                 record.highestStage - (mode ? **mode : unlimit_level_data()).main.jump_level_from_max,
                 g_stageData().level);
}

}  // namespace routes::battle
