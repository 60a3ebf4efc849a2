/*
 * Sets up and starts fights against another player's team or a bot turned into one. Each entry
 * finds the enemy, pushes the base message, the player's side and the enemy's cards, and ends in
 * startAgainst, which adds the names and powers and runs the scene. Ratios come in layers for the
 * mode, the side and the stronger team, multiplied into the cards before any wounds from earlier
 * fights. Some entries write the level or mode into the global stage data, while the territory
 * fight relies on values already there.
 */
#include "base/game_constants.h"
#include "base/number.h"
#include "base/random.h"
#include "features/battle/fight_context.h"
#include "features/battle/set_up/frame.h"
#include "host/battle.h"
#include "player/base.h"
#include "player/hero_looks.h"
#include "player/heros.h"
#include "player/modes/entire_war.h"
#include "player/modes/guild_war.h"
#include "player/modes/mode_rules.h"
#include "player/modes/pvp.h"
#include "player/modes/team_war.h"
#include "player/stage_context.h"
#include "player/stats/logic_formula.h"
#include "routes/fight_manager.h"
#include "tables/adventure.h"
#include "tables/arena.h"
#include "tables/entire_war.h"
#include "tables/matches.h"
#include "tables/team_war.h"

namespace {

constexpr int PVP_LEVEL_ID = 50001;
constexpr double FAIR_POWER = 999999;
constexpr int FAIR_WEAKENED_CARD = 61;

FightBaseMsg pvpBattle(BattleModeId kind, int enemyPet = 0) {
    FightBaseMsg base = beginSetUp();
    base.levelid = PVP_LEVEL_ID;
    base.modeid = kind;
    base.mapContentFile = "pvp";
    base.mapBgFile = "map_bg7";
    base.enemyPet = getPetFightInfo(enemyPet);
    return base;
}

void pushPvpBattle(const FightBaseMsg& base) {
    NativeBattleConfig().pushBaseMsg(base);
    // The empty list still has to be pushed, as it clears gift items set up for an earlier battle.
    pushDrops({});
    FightManager::_pushMyWushenInfo(WarGodRole::Rests);
}

CardRatios ratiosOf(const BonusFactors& factors) { return {factors.fatk, factors.fdef, factors.fhp, factors.fcri}; }
CardRatios ratiosOf(const OpponentRecord& record) {
    return {record.m_dAtkRatio, record.m_dDefRatio, record.m_dHpRatio, record.m_dCriRatio};
}

CardRatios bothSides() {
    return {.atk = pvp_config_xml_data().pvp_attack_factor, .hp = pvp_config_xml_data().pvp_hp_factor};
}
// This already contains bothSides, so the two must not be multiplied together: with 2 for both and
// 1.5 for the enemy, the enemy's attack ratio is 3.
CardRatios enemySide() {
    return bothSides() * CardRatios{.atk = pvp_config_xml_data().pvp_enemy_attack_factor,
                                    .hp = pvp_config_xml_data().pvp_enemy_hp_factor};
}

// Either side is amplified only once the player's own power has reached the threshold.
CardRatios pvpAmplifier(double ownPower, double power, double against) {
    // At most one side gains. With a threshold of 5000, own power 6000 and enemy power 4000, the
    // player's call looks up the band for a 50 per cent lead and the enemy's call gives ratios of
    // 1.
    return ownPower >= getFightPowerRatio().info.pvp_start_value ? amplifier(power, against, getFightPowerRatio().pvp)
                                                                 : CardRatios();
}

using LossAt = std::function<double(int position)>;

void pushEnemies(const PVPEnemyModel& enemy, const CardRatios& builder, const CardRatios& after,
                 const LossAt& lossAt = {}) {
    NativeBattleConfig().clearServerAiPlayer();
    for (int position = 0; const OpponentHeroRow& hero : enemy.team) {
        const CardVO card = scaled(FightManager::_toPVPCardVO(hero, builder), after);
        // Positions count from 1 and include empty slots, so a loss stays with its hero. The wound
        // follows the scaling, which would otherwise lower the maximum.
        NativeBattleConfig().addServerAiPlayer(lossAt ? wounded(card, lossAt(++position)) : card);
    }
}

// The powers go only into the PVP info here; the card ratios have been settled before. The call
// must come last, since it runs the scene.
void startAgainst(const PVPEnemyModel& enemy, double ownPower, double enemyPower) {
    const BaseData& player = qxdata::Base();
    NativeBattleConfig().pushPVPInfo(
        {player.getNick(), enemy.name, get_player_avatar_icon_res(player.getShownAvatarIcon()),
         get_player_avatar_icon_res(enemy.m_iAvatarIcon), get_player_avatar_border_res(player.getAvatarBorder()),
         get_player_avatar_border_res(enemy.m_iAvatarBorder), ownPower, enemyPower});
    startBattle();
}

// The arena and the guild war.
void enterWithAttackTeam(PvpMode mode, const PVPEnemyModel& enemy, const CardRatios& enemyRatios) {
    g_stageData().pvp_mode = mode;
    const double power = getMyTotalFightPower(TeamKind::Pvp);
    pushPvpBattle(pvpBattle(BattleModeId::Pvp, enemy.follow_pet));
    // The player's power comes first in both calls, because the threshold looks at it alone; the
    // other two arguments swap sides.
    pushOwnTeam(TeamKind::Pvp, pvpAmplifier(power, power, enemy.fight), bothSides());
    pushEnemies(enemy, pvpAmplifier(power, enemy.fight, power), enemyRatios);
    startAgainst(enemy, power, enemy.fight);
}

CardVO fairCard(const OpponentHeroRow& hero, const CardRatios& own = {}) {
    const CardRatios fair{.atk = pvp_config_xml_data().fairpvp_attack_factor,
                          .hp = pvp_config_xml_data().fairpvp_hp_factor};
    // Each fair card asks for the final look and takes the fair factors; card 61 also keeps only
    // 0.8 of its attack, so 1000 becomes 800.
    return scaled(scaled(FightManager::_toPVPCardVO(hero, {}, true), fair * own),
                  {.atk = hero.id == FAIR_WEAKENED_CARD ? 0.8 : 1});
}

}  // namespace

namespace routes::battle {

void enterPVP() { enterWithAttackTeam(PvpMode::Normal, qxdata::PVP().getSelectEnemy(), enemySide()); }

void enterGVGAtkDef() {
    const PVPEnemyModel& enemy = *qxdata::GVG().getEnemyInfo();
    // The enemy's extra PVP factors are left out here; the ratios in its own record take their
    // place.
    enterWithAttackTeam(PvpMode::GvgAtkDef, enemy, bothSides() * ratiosOf(enemy));
}

void enterMatchPVP() {
    g_stageData().pvp_mode = PvpMode::Match;
    const PVPEnemyModel& enemy = *qxdata::MatchPVP().getEnemyInfo();
    const double power = getMyTotalFightPower(TeamKind::Pvp);
    const auto bands = getFightPowerRatio().matchBands(qxdata::MatchPVP().getCurLevel());
    const RankedTier& tier = *get_cur_match_pvp_level(qxdata::MatchPVP().getCurLevel());
    const CardRatios ranked{.atk = pvp_config_xml_data().matchpvp_attack_factor,
                            .hp = pvp_config_xml_data().matchpvp_hp_factor};
    pushPvpBattle(pvpBattle(BattleModeId::Pvp, enemy.follow_pet));
    // Matches use the bands of the current match level and call amplifier directly, so the
    // threshold in pvpAmplifier does not apply.
    pushOwnTeam(TeamKind::Pvp, amplifier(power, enemy.fight, bands), ranked);
    pushEnemies(enemy, amplifier(enemy.fight, power, bands),
                ranked * CardRatios{.atk = tier.enemy_atk_ratio, .hp = tier.enemy_hp_ratio} * ratiosOf(enemy));
    // A robot's power of 10000 is passed on as a random figure between 9500 and 10500; the
    // amplifiers above used the exact 10000.
    const bool isRobot = enemy.group_id == 0;
    startAgainst(
        enemy, power,
        isRobot ? gameRandom().between(floorToInt(enemy.fight * 0.95), floorToInt(enemy.fight * 1.05)) : enemy.fight);
}

void enterFairPVP() {
    g_stageData().pvp_mode = PvpMode::Fair;
    FightBaseMsg base = pvpBattle(BattleModeId::Pvp);
    base.myPet = {};
    NativeBattleConfig().pushBaseMsg(base);
    pushDrops({});
    LineUp team{};
    std::copy_n(qxdata::FairPVP().getTeam().begin(), std::min(team.size(), qxdata::FairPVP().getTeam().size()),
                team.begin());
    const PVPEnemyModel own = createFairPVPTeamInfo(team);
    for (const OpponentHeroRow& hero : own.team) NativeBattleConfig().pushOnePlayerConfig(fairCard(hero));
    // This is a copy because the loop below changes the heroes, and a reference would alter the
    // stored enemy. Each bitmap must be set before fairCard, which chooses the skills with it.
    PVPEnemyModel enemy = *qxdata::FairPVP().getEnemyInfo();
    NativeBattleConfig().clearServerAiPlayer();
    for (OpponentHeroRow& hero : enemy.team) {
        hero.m_aMysteryInfo.m_strMysteryBitmap = "11110";
        NativeBattleConfig().addServerAiPlayer(fairCard(hero, ratiosOf(enemy)));
    }
    startAgainst(enemy, FAIR_POWER, FAIR_POWER);
}

void enterPassKill(int stage) {
    g_stageData().pvp_mode = PvpMode::PassKill;
    const PVPEnemyModel& enemy = qxdata::PassKill().GetPassKillData(stage)->m_aEnemyInfo;
    FightBaseMsg base = pvpBattle(BattleModeId::PassKill, enemy.follow_pet);
    base.passKillTeamID = stage;
    pushPvpBattle(base);
    for (int slot = 0; const int cardId : teamOfKind(TeamKind::PassKill)) {
        const CardVO card = scaled(FightManager::_toMyCardVO(cardId, ++slot, TeamKind::PassKill), bothSides());
        // Wounds from earlier pass-kill fights are carried in; an empty slot has no hero to look
        // up, so its card goes in as it is.
        NativeBattleConfig().pushOnePlayerConfig(
            cardId == 0 ? card : wounded(card, qxdata::Heros().getHero(cardId)->getUseHp(use_hp_pass_kill)));
    }
    pushEnemies(enemy, {}, enemySide() * ratiosOf(getPassKillAddition(stage, qxdata::Base().getLevel())),
                [&](int position) { return atPosition(enemy.team, position)->m_iCostHp; });
    startAgainst(enemy, getMyTotalFightPower(TeamKind::PassKill), enemy.fight);
}

void enterPVPTerritory(int camp) {
    // The territory order, chapter and mode must already be in the stage data, since this entry
    // only reads them.
    const PVPEnemyModel enemy = CovertBotConfigToData(*getTerritoryBot(g_stageData().territory_order));
    FightBaseMsg base = pvpBattle(static_cast<BattleModeId>(g_stageData().mode));
    base.chapterid = g_stageData().chapter;
    pushPvpBattle(base);
    pushOwnTeam(TeamKind::Pve, {}, bothSides());
    pushEnemies(enemy, {}, enemySide() * ratiosOf(getPVPTerritoryAddition(camp)));
    startAgainst(enemy, getMyTotalFightPower(TeamKind::Pve), enemy.fight);
}

void enterEntireWarPVP(int botId) {
    g_stageData().level = botId;
    const PVPEnemyModel enemy = CovertBotConfigToData(*getEntireWarPVPBot(botId));
    const double world = getEntireWarWorldAddition(qxdata::EntireWar().getWorldLevel());
    pushPvpBattle(pvpBattle(BattleModeId::EntireWarPvp));
    pushOwnTeam(TeamKind::EntireWar, {}, arsenalBuffs() * bothSides());
    pushEnemies(enemy, {},
                enemySide() * ratiosOf(getEntireWarPVPAddition(botId)) * CardRatios{world, world, world, world});
    // The world addition raises the enemy's four values and its stated power alike: 10000 at 1.2
    // is passed as 12000.
    startAgainst(enemy, getMyTotalFightPower(TeamKind::EntireWar), enemy.fight * world);
}

void enterTeamWarPVP(int botId) {
    g_stageData().pvp_mode = PvpMode::TeamWar;
    g_stageData().level = botId;
    const PVPEnemyModel enemy = CovertBotConfigToData(*getTeamWarPVPBot(botId));
    const double power = qxdata::TeamWar().getMyTeamTotalPower();
    pushPvpBattle(pvpBattle(BattleModeId::Pvp));
    // Only the room's cards are amplified, by the whole team's power; the enemy gets no boost even
    // when it is stronger.
    pushTeamWarCards(pvpAmplifier(power, power, enemy.fight), bothSides());
    pushEnemies(enemy, {}, enemySide());
    startAgainst(enemy, power, enemy.fight);
}

void enterQiYuPVP(int botId) {
    g_stageData().pvp_mode = PvpMode::QiYu;
    g_stageData().level = botId;
    // QiYu fights run under the pass-kill mode id, so pvp_mode is what tells the two apart.
    g_stageData().mode = static_cast<int>(BattleModeId::PassKill);
    const AdventureRobot& robot = *getQiYuPVPBot(botId);
    const PVPEnemyModel enemy = CovertBotConfigToData(robot);
    pushPvpBattle(pvpBattle(BattleModeId::PassKill));
    FightManager::_pushQiYuMyTeamInfo(enemy.fight, bothSides(), false);
    pushEnemies(enemy, ratiosOf(robot.factors), enemySide(), storedEnemyLoss);
    startAgainst(enemy, getMyTotalFightPower(adventureTeam()), enemy.fight);
}

}  // namespace routes::battle
