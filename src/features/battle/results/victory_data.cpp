/*
 * Turns a fight's record into what the victory screen shows, then writes the result into the
 * player's data. convertData has to run first, because it reads the old levels and experience that
 * writeVictory overwrites. Both read the global stage data, so it must still describe the fight
 * that was won: its level and mode help to choose the line-up and decide which parts of the result
 * are stored.
 */
#include "features/battle/results/victory_data.h"

#include "base/item_type.h"
#include "base/lists.h"
#include "base/log.h"
#include "features/battle/fight_context.h"
#include "host/battle_records.h"
#include "host/native_functions.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/levels.h"
#include "player/modes/adventure.h"
#include "player/modes/entire_war.h"
#include "player/modes/team_war.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/login_follow_ups.h"
#include "tables/entire_war.h"
#include "tables/guild.h"
#include "tables/stage_ids.h"
#include "tables/team_war.h"

namespace {

constexpr int ADVENTURE_PVP_MODE = 7, BOSS_MODE = 10, NATION_WAR_MODE = 11;
constexpr int MODES_WITHOUT_STAGE_RECORD[] = {STAGE_MODE_FESTIVAL, ADVENTURE_PVP_MODE, BOSS_MODE, NATION_WAR_MODE};
constexpr int RATING_LEVEL = 61;
constexpr int JADE_SEAL_LEVELS[] = {4, 27};
enum TeamWarFightType { MAIN_FIGHTER = 1, ASSISTING };

// The first match wins: the record's land flag goes before the level, and the level before the
// mode. The land team is also the fallback.
LineUp foughtLineUp(const FightWinRecord& record) {
    if (record.landTeam) return qxdata::Teams().getLand();
    if (const auto team = jobTeamOfLevel(g_stageData().level)) return teamOfKind(*team);
    if (g_stageData().mode == NATION_WAR_MODE) return qxdata::EntireWar().getEntireWarTeam();
    if (qxdata::Stage().getMode() == BattleKind::QiYu) return qxdata::QiYu().getTeam(qxdata::QiYu().getQiYuType());
    return qxdata::Teams().getLand();
}

std::vector<VictoryData::Hero> grownHeroes(const FightWinRecord& record) {
    std::vector<VictoryData::Hero> heroes;
    for (int slot = 0; const int cardId : foughtLineUp(record)) {
        // Growth entries match slots by position, so an empty slot is counted before it is
        // skipped. In the line-up 12, 0, 15 card 15 takes the third entry.
        const auto grown = record.growth ? atPosition(record.growth->heroList, ++slot) : nullptr;
        if (cardId == 0) continue;
        const HeroInfo& hero = *qxdata::Heros().getHero(cardId);
        const LevelAndExp before{hero.getLevel(), hero.getExp()};
        // A hero without an entry keeps its old standing, so writing it back changes nothing.
        heroes.push_back({cardId, before, grown ? *grown : before});
    }
    return heroes;
}

std::int64_t teamWarPoints() {
    const TeamWarOwnRecord& run = qxdata::TeamWar().getTeamData();
    if (run.m_iTeamFightType != MAIN_FIGHTER && run.m_iTeamFightType != ASSISTING) return 0;
    const TeamWarCity& city = *atPosition(getTeamWarLevelInfo(run.m_iCurrentChapter)->cities, run.m_iCurrentMapIndex);
    return (run.m_iTeamFightType == MAIN_FIGHTER ? city.fightBonus : city.helpBonus).amount;
}

void convertByType(VictoryKind kind, VictoryData& data) {
    if (kind == VictoryKind::Guild) {
        data.coinIcon = "ui_main/common_item/gonghuibi.png";
        data.coinNum = getguilddata().info.copy_get_coin;
        data.score = getguilddata().info.copy_get_exp;
        data.showsBossDamage = true;
    } else if (kind == VictoryKind::EntireWar) {
        data.coinIcon = "ui_main/common_item/contribution.png";
        data.coinNum = foughtWarCity()->bonus_contribution;
        data.showsBossDamage = foughtWarCityHasSharedBoss();
    } else if (kind == VictoryKind::TeamWar) {
        data.coinIcon = "ui_main/common_item/youqingdian.png";
        data.coinNum = teamWarPoints();
    }
}

void _dealStage(const VictoryData& data) {
    const int level = g_stageData().level;
    StageInfo& stage = qxdata::Stage().getStage(level);
    // Both first-win checks must read isPassed before the last line of this function sets it.
    if (!stage.isPassed() && level == RATING_LEVEL && NativeFunctions().platformName == "ios") {
        vip_log("asking for a rating");
        NativeFunctions().leadToRate();
    }
    if (!stage.isPassed() && contains(JADE_SEAL_LEVELS, level)) qxdata::Base().setNeedShowJiushi(true);
    // The best result is kept: 3 stars stored and 2 won now stay 3.
    stage.setStar(std::max<int>(stage.getStar(), data.starNum));
    if (data.score) stage.setScore(std::max<int>(stage.getScore(), *data.score));
    stage.changeTimes();
    stage.setIsPassed(true);
}

}  // namespace

std::int64_t VictoryData::teamExpGained() const {
    if (g_stageData().mode == STAGE_MODE_FESTIVAL) return 0;
    // From level 5 with 80 to level 7 with 30, where levels 5 and 6 need 100 and 120, this gives
    // -50 + 100 + 120 = 170.
    std::int64_t gained = teamNow.exp - teamBefore.exp;
    for (int level = teamBefore.level; level < teamNow.level; ++level) gained += getTeamMaxExp(level);
    return gained;
}

VictoryData convertData(const FightWinRecord& record) {
    VictoryData data{.teamBefore = {qxdata::Base().getLevel(), qxdata::Base().getExp()},
                     .coinNum = record.gold,
                     .score = record.score};
    data.teamNow = record.growth ? LevelAndExp{record.growth->level, record.growth->exp} : data.teamBefore;
    // Team war leaves myheros empty, so writeVictory changes no hero's level after it.
    if (record.kind != VictoryKind::TeamWar) data.myheros = grownHeroes(record);
    for (const MarkedReward& reward : record.bonusList) {
        // Guild gold stays among the rewards, since convertByType later replaces coinNum with
        // guild coins. In a plain stage, 100 gold and a gold bonus of 50 show as 150.
        if (reward.item.type == ITEM_GOLD && record.kind != VictoryKind::Guild) {
            data.coinNum += reward.item.amount;
        } else {
            data.rewards.push_back(reward);
        }
    }
    // Only entries equal to 1 count, so 1, 0, 1 gives two stars.
    data.starNum = static_cast<int>(std::ranges::count(record.starList, 1));
    convertByType(record.kind, data);
    return data;
}

void writeVictory(const FightWinRecord& record, const VictoryData& data) {
    const int mode = g_stageData().mode;
    // An adventure's own reply has added them.
    if (qxdata::Stage().getMode() != BattleKind::QiYu) {
        for (const MarkedReward& reward : data.rewards) addPropNumber(reward.item);
    }
    // A festival leaves the team's level and experience alone, which agrees with teamExpGained
    // giving 0 there.
    if (mode != STAGE_MODE_FESTIVAL) {
        qxdata::Base().setLevel(data.teamNow.level);
        qxdata::Base().setExp(data.teamNow.exp);
    }
    if (mode == STAGE_MODE_CHALLENGE) StageData::refreshStageInfo();
    // Guild coins are held in coinNum, not in the rewards, so they are added apart.
    if (record.kind == VictoryKind::Guild) addPropNumber(ITEM_GUILD_COIN, 0, data.coinNum);
    for (const VictoryData::Hero& grown : data.myheros) {
        HeroInfo& hero = *qxdata::Heros().getHero(grown.cardID);
        hero.setLevel(grown.now.level);
        hero.setExp(grown.now.exp);
    }
    if (!contains(MODES_WITHOUT_STAGE_RECORD, mode)) _dealStage(data);
    if (qxdata::Stage().getMode() == BattleKind::Challenge) refreshChallengeCounts();
}

void refreshChallengeCounts() {
    sendMessage(GetChallengeUIInfo{},
                [](const GetChallengeUIInfoRsp& info) { qxdata::DataMgr().challenge_sync_data(info); });
}
