/*
 * Settles who wins a battle first and then writes the blows that lead to that end. Both sides are
 * filled from cards or from the stage's tables, and the own side's power is weighed against what
 * winning takes; that advantage, with luck or a forced result, decides the winner and how hurt he
 * comes out. The blows are then dealt on a copy of the sides, so that the statistics can compare
 * each fighter's start with his end. The steps depend on each other in that order: the advantage
 * reads the filled sides, the blows read the result, and the statistics read the blows.
 */
#include "desktop/battle/battle_plan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/number.h"
#include "tables/challenges.h"
#include "tables/heroes.h"
#include "tables/stages.h"

namespace {

constexpr int ROUNDS = 11;
constexpr int STAGE_MONSTERS = 4;
constexpr double BEATABLE_SHARE = 0.6;  // of a stage's recommended power
constexpr double CLOSE_CALL = 0.15;     // how far from an even match luck can still turn a battle
constexpr double BOSS_DAMAGE_PER_POWER = 12;
constexpr double POWER_PER_ENDLESS_DAY = 2500;

using Side = std::vector<Fighter>;

double sumOf(const Side& side, double Fighter::*measure) {
    return std::transform_reduce(side.begin(), side.end(), 0.0, std::plus(), std::mem_fn(measure));
}

// An empty card still uses up its slot, so card ids 5, 0, 7 from slot 0 stand in slots 0 and 2. A
// card without hit points joins too, with no power.
void addCards(Side& side, const std::vector<CardVO>& cards, FighterRole role, bool hpIsMultiplied, int firstSlot = 0) {
    for (int slot = firstSlot; const CardVO& card : cards) {
        if (++slot, card.getCardId() == 0) continue;
        // Power shrinks with the share of hit points left, and hit points weigh a tenth as much
        // where they are multiplied: a card at 500 of 1000 with attack 100 and no other bonus
        // counts (200 + 100) * 0.5 = 150, or (20 + 100) * 0.5 = 60.
        const double hp = std::max(card.getHP(), 0.0), health = safeDivide(hp, card.getMaxHP());
        const double power = card.getMaxHP() * (hpIsMultiplied ? 0.02 : 0.2) + card.getAttack() +
                             2 * (card.getReducedDamage() + card.getCritPercent());
        const auto row = card_xml_data(card.getCardId());
        const std::string& name = card.getUserName().empty() && row ? row->card_name : card.getUserName();
        side.push_back({role, card.getCardId(), "", name, card.getAnimationName(), card.getSurfaceState(), slot - 1, hp,
                        card.getMaxHP(), power * health});
    }
}

// A key without a row adds no one, so callers must not count on the side having grown. Hit points
// grow in a straight line from level 1: base 100 and growth 20 give 180 at level 5.
void addEnemy(Side& side, const std::string& key, bool boss, int level) {
    const auto row = boss ? boss_xml_data(key) : monster_xml_data(key);
    if (!row) return;
    const double hp = row->base_hp + row->grow_hp * (level - 1.0);
    side.push_back({boss            ? FighterRole::Boss
                    : row->is_elite ? FighterRole::Elite
                                    : FighterRole::Monster,
                    0, key, row->name, row->res, 1, static_cast<int>(side.size()), hp, hp});
}

Side stageEnemies(const FightBaseMsg& base) {
    const auto stage = stageOfBattle(base);
    const std::vector<std::string> monsters =
        stage && !stage->monsters.empty() ? stage->monsters : std::vector<std::string>{"monster003", "monster001"};
    Side side;
    // Fewer kinds than places repeat in turn, so three kinds a, b, c stand as a, b, c, a. A shared
    // boss stands without them.
    for (int i = 0; i < STAGE_MONSTERS && !base.multiPlayerBoss; ++i)
        addEnemy(side, monsters[i % monsters.size()], false, base.monster_level);
    if (stage && !stage->bosses.empty()) addEnemy(side, stage->bosses.front(), true, base.monster_level);
    // The boss is added last, but his key may have had no row, so the role is checked before the
    // last fighter is taken for him.
    if (!side.empty() && side.back().role == FighterRole::Boss) {
        Fighter& boss = side.back();
        if (base.bossTotalHP > 0) boss.maxHp = base.bossTotalHP;
        // Damage from before this battle comes off here: a total of 1000 with 300 lost starts at
        // 700.
        boss.hp = std::max(boss.maxHp - base.bossLostHP, 0.0);
    }
    return side;
}

// The own side's power as a multiple of what it would take to win.
double advantageIn(const BattleSetUp& setUp, const BattlePlan& plan) {
    const FightBaseMsg& base = setUp.base;
    const double godPower = setUp.warGod.mWuShenId == 0 ? 0 : setUp.warGod.mWuShenAtk + 0.2 * setUp.warGod.mWuShenHp;
    const double own = sumOf(plan.sides[OWN_SIDE], &Fighter::power) + godPower;
    // The floor of 1 keeps the division sound where nothing is needed, as against a side without
    // power.
    const auto against = [own](double needed) { return own / std::max(needed, 1.0); };
    if (isAgainstCards(base.modeid)) return against(sumOf(plan.sides[ENEMY_SIDE], &Fighter::power));
    // The endless run is lost unless forced, so this sets just how worn its enemies end, not a
    // chance.
    if (base.modeid == BattleModeId::Endless) return 0.9;
    if (base.multiPlayerBoss) return against(sumOf(plan.sides[ENEMY_SIDE], &Fighter::hp) / BOSS_DAMAGE_PER_POWER);
    const auto stage = stageOfBattle(base);
    // With 10000 recommended and a ratio of 1, 6000 power is an even match, 5100 has no chance and
    // 6900 is sure to win.
    return against(stage ? stage->zhandouli * BEATABLE_SHARE * base.worldRatio : 0);
}

// None below 1 - `CLOSE_CALL`, even at 1, sure from 1 + `CLOSE_CALL`.
double winChance(double advantage) { return std::clamp(0.5 + (advantage - 1) / (2 * CLOSE_CALL), 0.0, 1.0); }

std::vector<int> livingIn(const Side& side) {
    std::vector<int> living;
    for (int i = 0; i < std::ssize(side); ++i) {
        if (side[i].hp > 0) living.push_back(i);
    }
    return living;
}

// The losers fall one after the other; the last round takes all that is left.
std::vector<Hit> cutDown(Side& side, double damage) {
    std::vector<Hit> hits;
    for (const int target : livingIn(side)) {
        if (damage <= 0) break;
        hits.push_back({target, std::min(damage, side[target].hp)});
        side[target].hp -= hits.back().damage;
        damage -= hits.back().damage;
    }
    return hits;
}

// The winners take their wounds in turn, the foremost most often, and the last of them never falls.
std::vector<Hit> wound(Side& side, double damage, int round) {
    const std::vector<int> living = livingIn(side);
    const int target = living[round % 3 == 0 ? 0 : round % living.size()];
    const double dealt = std::min(damage, side[target].hp * (living.size() == 1 ? 0.9 : 1));
    side[target].hp -= dealt;
    return {{target, dealt}};
}

// Adds the blows to the plan and gives the sides as they end.
std::array<Side, 2> fight(BattlePlan& plan, double winnersLoss) {
    auto sides = plan.sides;
    const BattleSide winner = plan.won ? OWN_SIDE : ENEMY_SIDE, loser = plan.won ? ENEMY_SIDE : OWN_SIDE;
    const double woundSize = sumOf(sides[winner], &Fighter::hp) * winnersLoss / ROUNDS;
    const double cutSize = sumOf(sides[loser], &Fighter::hp) / ROUNDS;
    // The living take turns, and the list is drawn up anew each round, so the fallen no longer
    // strike; it must not be empty.
    const auto attacker = [&](BattleSide side, int round) {
        const std::vector<int> living = livingIn(sides[side]);
        return living[round % living.size()];
    };
    // A side with no one living from the start gives a battle without blows, which also guards the
    // remainders by the number of living.
    for (int round = 0; round < ROUNDS && !livingIn(sides[loser]).empty() && !livingIn(sides[winner]).empty();
         ++round) {
        const double swing = 1 + 0.15 * (round % 3 - 1);
        // The losers strike first in each round, so they still get their blow in the round that
        // fells the last of them.
        plan.blows.push_back({loser, attacker(loser, round), wound(sides[winner], woundSize * swing, round)});
        // The swings of 0.85, 1 and 1.15 add up to 9.85 of 11 parts before the last round, so the
        // losers last until then, and the infinite cut takes the rest without rounding leaving
        // anyone a sliver.
        const double cut = round == ROUNDS - 1 ? INFINITY : cutSize * swing;
        plan.blows.push_back({winner, attacker(winner, round), cutDown(sides[loser], cut)});
    }
    return sides;
}

// A percentage lost: 250 of 1000 left gives 75, and the fallen count as exactly 100.
CardHealth lossOf(const Fighter& card) {
    return {card.cardId, card.hp <= 0 ? 100 : 100 - 100 * safeDivide(card.hp, card.maxHp)};
}

void countKill(std::vector<BattleCount>& kills, const std::string& key) {
    const auto known = findFirst(kills, [&](const BattleCount& kill) { return kill.mKey == key; });
    ++(known ? *known : kills.emplace_back(key)).mCount;
}

void recordEnemy(BattleStatistics& statistics, const FightBaseMsg& base, const Fighter& before, const Fighter& after) {
    // An adventure's fight, unlike pass-and-kill, names no guard and leaves out those who entered dead.
    if (after.role == FighterRole::Hero && (before.hp > 0 || base.passKillTeamID != 0))
        statistics.mCostEnemyPlayerList.push_back(lossOf(after));
    if (after.role == FighterRole::Boss) {
        // Only this battle's damage counts, but its percentage is of the boss's full hit points:
        // from 700 to 400 of 1000 is 300, or 30 percent.
        statistics.mStatiHurtBossHP = before.hp - after.hp;
        statistics.mStatiHurtBossHPPercent = 100 * safeDivide(statistics.mStatiHurtBossHP, after.maxHp);
    }
    if (after.hp > 0 || after.role == FighterRole::Hero) return;
    countKill(after.role == FighterRole::Boss ? statistics.mKilledBossList : statistics.mKilledEnemyList, after.key);
    // An elite counts in both totals, a boss in neither.
    statistics.mStatiKilledEnemy += after.role != FighterRole::Boss;
    statistics.mStatiKilledEliteEnemy += after.role == FighterRole::Elite;
}

void recordEndlessRun(BattleStatistics& statistics, const FightBaseMsg& base, double power) {
    // The cap of 999 binds the days earned by power, not the level given: 10000 power makes 4
    // days, or 7 where that level is 7.
    const int days =
        std::max({base.infiniteFlurryToLevel, 1, floorToInt(std::min(power / POWER_PER_ENDLESS_DAY, 999.0))});
    statistics.mInfiniteDayNum = days;
    statistics.mTotalRunLength = 400 * days;
    statistics.mStatiKilledEnemy += 12 * days;
    statistics.mStatiKilledEliteEnemy += days;
    statistics.mStatiMoney = 150 * days;
}

BattleStatistics statisticsOf(const BattleSetUp& setUp, const BattlePlan& plan, const std::array<Side, 2>& end) {
    BattleStatistics statistics{.mCastTime = floorToInt(plan.blows.size() * BattlePlan::SECONDS_PER_BLOW)};
    for (const Fighter& card : end[OWN_SIDE]) {
        if (card.role != FighterRole::Hero) continue;
        statistics.mSurvivePlayerList.push_back({card.cardId, card.hp});
        statistics.mCostSelfPlayerList.push_back(lossOf(card));
    }
    // Pairing by index holds because `fight` leaves the fallen in their places.
    for (std::size_t i = 0; i < end[ENEMY_SIDE].size(); ++i)
        recordEnemy(statistics, setUp.base, plan.sides[ENEMY_SIDE][i], end[ENEMY_SIDE][i]);
    if (setUp.base.modeid == BattleModeId::Endless)
        recordEndlessRun(statistics, setUp.base, sumOf(plan.sides[OWN_SIDE], &Fighter::power));
    const auto stage = stageOfBattle(setUp.base);
    // An endless run has no stage and returns here, which keeps its money and length from being
    // overwritten below.
    if (!stage || !plan.won) return statistics;
    statistics.mStatiMoney = stage->monster_gold;
    statistics.mStatiBox = static_cast<int>(setUp.drops.size());
    statistics.mTotalRunLength = 1000;
    if (stage->settlement_type == StageSettlement::WineOffering) statistics.mSavedPlayerList = {{"captive", 10}};
    return statistics;
}

}  // namespace

bool isAgainstCards(BattleModeId kind) {
    return kind == BattleModeId::Pvp || kind == BattleModeId::PassKill || kind == BattleModeId::Territory ||
           kind == BattleModeId::EntireWarPvp;
}

// A level id found among the event levels is taken from there, by difficulty, before the chapter
// is looked at.
Record<StageRecord> stageOfBattle(const FightBaseMsg& base) {
    if (isAgainstCards(base.modeid) || base.modeid == BattleModeId::Endless) return {};
    if (const auto difficulties = event_level_xml_data(base.levelid)) return atPosition(*difficulties, base.hardid);
    const auto stages = getLevelsByChapter(base.chapterid);
    return stages ? lookup(*stages, base.levelid) : Record<StageRecord>();
}

BattlePlan planBattle(const BattleSetUp& setUp, std::optional<bool> forcedWin, double luck) {
    const bool againstCards = isAgainstCards(setUp.base.modeid);
    BattlePlan plan;
    addCards(plan.sides[OWN_SIDE], setUp.own, FighterRole::Hero, againstCards);
    // Allies are numbered from `TEAM_SLOTS` on, however many own cards there are.
    addCards(plan.sides[OWN_SIDE], setUp.allies, FighterRole::Ally, againstCards, TEAM_SLOTS);
    againstCards ? addCards(plan.sides[ENEMY_SIDE], setUp.enemies, FighterRole::Hero, true)
                 : void(plan.sides[ENEMY_SIDE] = stageEnemies(setUp.base));

    const double advantage = advantageIn(setUp, plan);
    const bool canFight = !livingIn(plan.sides[OWN_SIDE]).empty();
    // An endless run goes on until the team falls.
    const double chance = setUp.base.modeid == BattleModeId::Endless ? 0 : winChance(advantage);
    // A chance of 0.7 wins from a luck of 0.3 up. A forced result overrides even a team that
    // cannot fight.
    plan.won = forcedWin.value_or(canFight && (chance >= 1 - luck || livingIn(plan.sides[ENEMY_SIDE]).empty()));
    // 1 for an even match, less the more one-sided it is. Winning at advantage 2 gives 0.5 and
    // costs 0.75 * 0.25, about 19 percent of the hit points; losing at 0.5 costs the enemy 47.5
    // percent. The cap holds a win forced against the odds to 75 percent.
    const double closeness = std::min(plan.won ? safeDivide(1, advantage) : advantage, 1.0);
    const auto end = fight(plan, plan.won ? 0.75 * closeness * closeness : 0.95 * closeness);
    plan.statistics = statisticsOf(setUp, plan, end);
    return plan;
}
