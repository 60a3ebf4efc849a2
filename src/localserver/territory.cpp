#include <algorithm>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "localserver/fights.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "localserver/tasks.h"
#include "localserver/territory.h"
#include "protocol/stage_rewards.h"
#include "protocol/teams.h"
#include "protocol/territory.h"
#include "protocol/user_info.h"
#include "tables/arena.h"
#include "tables/guidance.h"
#include "tables/pay.h"

// The territory: a chain of camps held by the designers' defenders, taken one after the other. Every fight and sweep
// uses one of the day's attempts, which diamonds buy more of up to the VIP limit.
namespace localserver {
namespace {

constexpr int MOST_SWEEPS = 50;
constexpr int FIRST_CLEAR = 0, DROPS_FROM = 1, DROPS_TO = 3;  // positions in a camp's items
constexpr int TERRITORY_STAGE = 70001;
constexpr int VETERANS_FIGHTS_TODAY = 1;

struct TerritoryAccount {
    static constexpr const char* savedAs = "territory";
    TerritoryBlock block;
    int fighting = 0;  // the camp of the fight under way
    FIELDS(block, fighting)
};

TerritoryBlock& blockOf(Session& s) { return s.data<TerritoryAccount>().block; }

int attemptsLeft(Session& s) {
    const TerritoryBlock& block = blockOf(s);
    return getTerritoryCount() + block.m_iBuyPvpTerritoryCount - block.m_iFightPvpTerritoryCount;
}

const TerritoryCamp& campOf(int camp) {
    const auto row = getDropTerritory(camp);
    require(static_cast<bool>(row), PARAMETER_ERROR);
    return *row;
}

ItemTriples dropsOf(const TerritoryCamp& camp) {
    const auto from = camp.drops.begin() + std::min<std::ptrdiff_t>(DROPS_FROM, std::ssize(camp.drops));
    const auto to = camp.drops.begin() + std::min<std::ptrdiff_t>(DROPS_TO, std::ssize(camp.drops));
    return {from, to};
}

// The buy-back push tells the client the fights made, beside the challenges' entries.
void tellAttempts(Session& s) {
    std::vector<BuyBackRow> rows = challengeEntryRows(s);
    rows.push_back({.m_iBackType = buy_back_type_territory, .m_iLeftBasicCount = blockOf(s).m_iFightPvpTerritoryCount});
    s.push<NotifyBuyBackInfo>({rows});
}

void useAttempts(Session& s, int times) {
    require(attemptsLeft(s) >= times, TIMES_USED_UP);
    blockOf(s).m_iFightPvpTerritoryCount += times;
    tellAttempts(s);
}

BuyPvpTerritoryCount::Reply buyFight(Session& s) {
    TerritoryBlock& block = blockOf(s);
    const auto vip = vip_config_xml_data_level(s.role().vipLevel);
    require(vip && block.m_iBuyPvpTerritoryCount < vip->buy_pvp_territory_count, NOT_ENOUGH_BUY_RESOURCE_TIMES);
    const auto price = getTerritoryCountCost(block.m_iBuyPvpTerritoryCount + 1);
    require(static_cast<bool>(price), BUY_RESOURCE_IS_OUT_OF_RANGE);
    s.pay(ItemTriple{ITEM_DIAMOND, 0, price->cost});
    ++block.m_iBuyPvpTerritoryCount;
    return {block.m_iFightPvpTerritoryCount, block.m_iBuyPvpTerritoryCount};
}

FightTerritoryStart::Reply startFight(Session& s, const FightTerritoryStart& fight) {
    require(fight.camp >= 1 && fight.camp <= blockOf(s).m_iPvpTerritoryOrder + 1, CONDITION_NOT_MET);
    const TerritoryCamp& camp = campOf(fight.camp);
    useAttempts(s, 1);
    s.data<TerritoryAccount>().fighting = fight.camp;
    return {.drops = dropsOf(camp)};
}

TerritoryResult::Reply settle(Session& s, const TerritoryResult& result) {
    const int fought = std::exchange(s.data<TerritoryAccount>().fighting, 0);
    require(fought != 0 && fought == result.camp, FIGHT_LEVEL_MISMATCH);
    TerritoryResult::Reply reply{.won = result.won, .camp = result.camp};
    // A lost battle grows nobody: its defeat screen reads no growth from the reply.
    if (!result.won) return reply;
    reply.growth = grantFightExp(s, s.data<LineUps>().land, 0);
    const TerritoryCamp& camp = campOf(result.camp);
    TerritoryBlock& block = blockOf(s);
    if (result.camp > block.m_iPvpTerritoryOrder && !camp.drops.empty()) reply.first = {camp.drops[FIRST_CLEAR]};
    block.m_iPvpTerritoryOrder = std::max(block.m_iPvpTerritoryOrder, result.camp);
    // A territory battle hands the client no drops, so the camp's come in the reply, where its victory shows them.
    reply.perfect = dropsOf(camp);
    for (const ItemTriples& items : {reply.perfect, reply.first}) s.grant(items);
    // The victory books the win on the stage of the sweeps, with every star.
    passStage(s, TERRITORY_STAGE).m_cLevelStar = 3;
    s.grant(ItemTriple{ITEM_TACTICS_COIN, 0, camp.tactics_coin});
    return reply;
}

SweepRsp sweep(Session& s, const SweepTerritory& request) {
    require(request.times >= 1 && request.times <= MOST_SWEEPS, PARAMETER_ERROR);
    require(request.camp >= 1 && request.camp <= blockOf(s).m_iPvpTerritoryOrder, CONDITION_NOT_MET);
    const TerritoryCamp& camp = campOf(request.camp);
    useAttempts(s, request.times);
    s.pay(ItemTriple{ITEM_SWEEP_TOKEN, 0, request.times});
    SweepRsp reply;
    for (int done = 0; done < request.times; ++done) s.grant(reply.m_stBonusListVec.emplace_back(dropsOf(camp)));
    reply.setGrowth(grantFightExp(s, s.data<LineUps>().land, 0));
    reply.m_iPhyPower = s.count(ITEM_ENERGY);
    return reply;
}

}  // namespace

int furthestCampTaken(Session& s) { return blockOf(s).m_iPvpTerritoryOrder; }

void addTerritoryAnswers(Server& server) {
    server.onVeteran([](Session& s) { blockOf(s) = {.m_iPvpTerritoryOrder = 7}; });
    // The sample veteran has fought the day's fight, which his task counted; a stocked one's waits.
    server.onPlainVeteran([](Session& s) {
        blockOf(s).m_iFightPvpTerritoryCount = VETERANS_FIGHTS_TODAY;
        countVeteransDeed(s, TaskKind::PlayMode, FUNCTION_TERRITORY, VETERANS_FIGHTS_TODAY);
    });
    server.onDayChange([](Session& s) {
        blockOf(s).m_iFightPvpTerritoryCount = 0;
        blockOf(s).m_iBuyPvpTerritoryCount = 0;
        s.later(0, tellAttempts);  // the day's attempts, which the client learns of only by this push
    });
    server.after<GetUserInfo>(
        [](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) { reply.territory = blockOf(s); });
    server.on<BuyPvpTerritoryCount>(buyFight);
    server.on<FightTerritoryStart>(startFight);
    server.on<TerritoryResult>(settle);
    server.on<SweepTerritory>(sweep);
}

}  // namespace localserver
