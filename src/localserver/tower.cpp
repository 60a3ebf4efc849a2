/*
 * Keeps a player's climb in one TowerState and answers the requests that move it. A floor takes
 * two of them: startFloor checks that it is the next one and rolls its drops, then settleFloor
 * grants these with the bonuses and moves the climb up. A sweep runs from startSweep to
 * collectSweep, with quoteSweep for the price in between, and until it is collected no floor can
 * be started, no second sweep begun and no reset made.
 */
#include "localserver/tower.h"

#include <algorithm>

#include "base/item_sums.h"
#include "base/number.h"
#include "localserver/fights.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "localserver/tasks.h"
#include "protocol/climb_tower.h"
#include "protocol/user_info.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "tables/pay.h"
#include "tables/stages.h"

// The climbing tower: floors fought one by one, a reset to the foot, and a timed sweep up to the best floor.
namespace localserver {
namespace {

constexpr std::int64_t SWEEP_SECONDS_PER_FLOOR = 30;
constexpr std::int64_t SECONDS_PER_PRICE_STEP = 60;
// Leaves the veteran 15 floors to sweep: 15 * 30 = 450 seconds, which cost 8 price steps if
// finished at once.
constexpr ClimbTowerBlock VETERAN_CLIMB = {.m_iCurrentOrder = 10, .m_iMaxOrder = 25};

// The record is what replies send to the client; fighting and drops carry one fight from its start
// to its result. A floor of 0 means that no fight is open.
struct TowerState {
    static constexpr const char* savedAs = "climb_tower";
    ClimbTowerBlock record;
    int fighting = 0;  // the floor whose fight was started and not yet reported
    ItemTriples drops;
    FIELDS(record, fighting, drops)
};

ClimbTowerBlock& recordOf(Session& s) { return s.data<TowerState>().record; }

// Refuses a floor that the tower table lacks, so a climb that stands on the last floor can't start
// another.
const StageRecord& floorStage(int floor) {
    const auto row = getTowerInfo(floor);
    require(static_cast<bool>(row), PARAMETER_ERROR);
    return stageOf(row->mapid);
}

// A sweep whose time has run out still counts as running: only collectSweep sets the end time back
// to 0.
bool isSweeping(Session& s) { return recordOf(s).m_iSweepEndTime > 0; }

FightClimbTowerStart::Reply startFloor(Session& s, const FightClimbTowerStart& fight) {
    const ClimbTowerBlock& tower = recordOf(s);
    require(!isSweeping(s), PARAMETER_ERROR);
    require(fight.floor == tower.m_iCurrentOrder + 1, PARAMETER_ERROR);
    TowerState& state = s.data<TowerState>();
    state.fighting = fight.floor;
    // The drops are rolled now, because the reply already shows them, and kept so that the result
    // grants the same ones. Starting the floor again replaces them with a new roll.
    state.drops = rollDrops(s, floorStage(fight.floor));
    return {state.drops};
}

ClimbTowerResult::Reply settleFloor(Session& s, const ClimbTowerResult& result) {
    TowerState& state = s.data<TowerState>();
    // A result counts only for the floor that was started, and once: fighting goes back to 0
    // below, so a repeated report fails here.
    require(state.fighting != 0 && state.fighting == result.floor, FIGHT_LEVEL_MISMATCH);
    const StageRecord& stage = floorStage(result.floor);
    ClimbTowerResult::Reply reply{.floor = result.floor, .gold = stage.monster_gold};
    // Has to be decided before m_iMaxOrder is raised below, or no floor would ever look like a
    // first clear. After a reset, floors up to the old best give no first bonus.
    if (result.floor > state.record.m_iMaxOrder && stage.firstBonus.type != 0) reply.first = {stage.firstBonus};
    for (const BagRow& bonus : level_drop_xml_data(stage.perfect_bag_id)) reply.perfect.push_back(bonus.item());
    // The exchange empties the stored drops while handing them over, so they can't be granted with
    // a later fight.
    for (const ItemTriples& items : {std::exchange(state.drops, {}), reply.perfect, reply.first}) s.grant(items);
    s.grant(ItemTriple{ITEM_GOLD, 0, reply.gold});
    reply.growth = grantFightExp(s, s.data<LineUps>().land, stage.bonus_exp);
    // The victory books the floor's stage as passed with every star, as the client's record of it does.
    passStage(s, getTowerInfo(result.floor)->mapid).m_cLevelStar = 3;
    state.fighting = 0;
    state.record.m_iCurrentOrder = result.floor;
    state.record.m_iMaxOrder = std::max(state.record.m_iMaxOrder, result.floor);
    reply.tower = state.record;
    return reply;
}

SweepClimbTowerStart::Reply startSweep(Session& s) {
    ClimbTowerBlock& tower = recordOf(s);
    require(tower.m_iCurrentOrder < tower.m_iMaxOrder && !isSweeping(s), PARAMETER_ERROR);
    // The finish time is fixed here from the floors between the current and the best one;
    // collectSweep walks the same range, as neither end moves while the sweep runs.
    tower.m_iSweepEndTime = s.now() + (tower.m_iMaxOrder - tower.m_iCurrentOrder) * SWEEP_SECONDS_PER_FLOOR;
    return {tower.m_iSweepEndTime};
}

// Five diamonds for every minute that is left, begun or not.
int priceOfFinishing(Session& s) {
    // Held at 0 once the time is up, which makes collecting free.
    const std::int64_t left = std::max<std::int64_t>(recordOf(s).m_iSweepEndTime - s.now(), 0);
    // Negating before and after the floor division rounds up: 90 seconds left give -90 / 60,
    // floored to -2, so 2 steps are charged.
    return static_cast<int>(-floorDivide(-left, SECONDS_PER_PRICE_STEP) * getClimbTowerInfo().cost);
}

SweepClimbTowerYuanbao::Reply quoteSweep(Session& s) {
    require(isSweeping(s), PARAMETER_ERROR);
    return {priceOfFinishing(s)};
}

SweepClimbTowerAward::Reply collectSweep(Session& s, const SweepClimbTowerAward& request) {
    ClimbTowerBlock& tower = recordOf(s);
    require(isSweeping(s), PARAMETER_ERROR);
    const int price = priceOfFinishing(s);
    // The price falls as time passes, so a quote holds only within its minute: one taken at 121
    // seconds left is 3 steps, and at 120 it is already 2 and the old one is refused.
    require(request.price == price, PARAMETER_ERROR);
    if (price > 0) s.pay(ItemTriple{ITEM_DIAMOND, 0, price});
    // The floors' gold and drops, each item once.
    SweepClimbTowerAward::Reply reply;
    // Skips empty amounts, so a floor without gold leaves no zero entry in the reply.
    const auto add = [&reply](const ItemTriple& item) {
        if (item.amount > 0) addMerged(reply.rewards, item);
    };
    // Swept floors were all cleared before, so they give monster gold and freshly rolled drops,
    // but no first bonus, perfect bag or fight experience.
    for (int floor = tower.m_iCurrentOrder + 1; floor <= tower.m_iMaxOrder; ++floor) {
        const StageRecord& stage = floorStage(floor);
        add({ITEM_GOLD, 0, stage.monster_gold});
        for (const ItemTriple& drop : rollDrops(s, stage)) add(drop);
    }
    s.grant(reply.rewards);
    // The climb jumps to the best floor and the end time is cleared together; with the time left
    // standing, the same sweep could be collected again.
    tower.m_iCurrentOrder = tower.m_iMaxOrder;
    tower.m_iSweepEndTime = 0;
    reply.level = s.role().level;
    reply.exp = s.role().exp;
    reply.tower = tower;
    return reply;
}

ResetClimbTowerOrder::Reply resetTower(Session& s) {
    ClimbTowerBlock& tower = recordOf(s);
    require(!isSweeping(s), PARAMETER_ERROR);
    const auto vip = vip_config_xml_data_level(s.role().vipLevel);
    // The VIP level sets how many resets a day allows, free and paid ones together.
    require(vip && tower.m_iResetCount < vip->refresh_climb_tower_count, REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT);
    // Positions count from 1, so the first reset of the day, with a count of 0, reads the first
    // price. A reset with no row in the list, or with a cost of 0, charges nothing.
    if (const auto price = atPosition(getClimbResetCostList(), tower.m_iResetCount + 1); price && price->cost > 0)
        s.pay(ItemTriple{ITEM_DIAMOND, 0, price->cost});
    ++tower.m_iResetCount;
    // Only the current floor goes back; m_iMaxOrder stays, so the climb can be swept again up to
    // it.
    tower.m_iCurrentOrder = 0;
    return {tower.m_iResetCount};
}

// The resets of a day that cost nothing, which come first.
int freeResets() {
    // Counts the rows before the first one with a cost: prices of 0, 0, 50 give 2. If no row has a
    // cost, the whole list counts.
    const std::vector<TowerReset>& prices = getClimbResetCostList();
    return static_cast<int>(std::ranges::find_if(prices, [](const TowerReset& price) { return price.cost > 0; }) -
                            prices.begin());
}

}  // namespace

int climbedFloors(Session& s) { return s.read<TowerState>().record.m_iCurrentOrder; }
int bestTowerFloor(Session& s) { return s.read<TowerState>().record.m_iMaxOrder; }

void addTowerAnswers(Server& server) {
    server.after<GetUserInfo>(
        [](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) { reply.tower = recordOf(s); });
    // Replaces the whole record, so it must run before the hook below, which adds the reset count
    // and reads the current floor.
    server.onVeteran([](Session& s) { recordOf(s) = VETERAN_CLIMB; });
    // The sample veteran has used the day's free resets and climbed back up, which his task counted.
    server.onPlainVeteran([](Session& s) {
        recordOf(s).m_iResetCount = freeResets();
        countVeteransDeed(s, TaskKind::PlayMode, FUNCTION_TOWER, recordOf(s).m_iCurrentOrder);
    });
    // A new day gives back the resets only; the climb and a running sweep go on.
    server.onDayChange([](Session& s) { recordOf(s).m_iResetCount = 0; });
    server.on<FightClimbTowerStart>(startFloor);
    server.on<ClimbTowerResult>(settleFloor);
    server.on<SweepClimbTowerStart>(startSweep);
    server.on<SweepClimbTowerYuanbao>(quoteSweep);
    server.on<SweepClimbTowerAward>(collectSweep);
    server.on<ResetClimbTowerOrder>(resetTower);
}

}  // namespace localserver
