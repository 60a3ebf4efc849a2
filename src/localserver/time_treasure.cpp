#include <algorithm>

#include "localserver/bag.h"
#include "localserver/login.h"
#include "localserver/server.h"
#include "protocol/time_treasure.h"
#include "protocol/user_info.h"
#include "tables/activity/server_age.h"

// The treasure dig of the day: the online tiers that give digs, and the map that they uncover.
namespace localserver {
namespace {

constexpr int SQUARES = 16;
constexpr std::int64_t VETERAN_ONLINE_SECONDS = 6 * 60;  // the first tier is ready

struct TreasureMap {
    static constexpr const char* savedAs = "time_treasure";
    ItemTriples board = ItemTriples(SQUARES);
    FIELDS(board)
};

DailyDataBlock& daily(Session& s) { return s.data<DailyData>().block; }

// The day's online time starts with its first login, with the free digs.
void startDay(Session& s) {
    daily(s).m_iTimeTreasureIndex = 0;
    daily(s).m_iTimeTreasureTimestamp = 0;
    daily(s).m_iTimeTreasureLeftDigCount = time_treasure_data().showbag.free_dig_count;
    s.data<TreasureMap>().board = ItemTriples(SQUARES);
}

// A day that begins while the player is in the game is counted from its start, as the login counts a later one.
void startDayOnline(Session& s) {
    startDay(s);
    daily(s).m_iTimeTreasureTimestamp = s.now();
}

void startOnlineTime(Session& s, const GetUserInfo&, GetUserInfo::Reply&) {
    if (daily(s).m_iTimeTreasureTimestamp == 0) daily(s).m_iTimeTreasureTimestamp = s.now();
}

DigTimeTreasure::Reply dig(Session& s, const DigTimeTreasure& request) {
    ItemTriples& board = s.data<TreasureMap>().board;
    require(request.square >= 1 && request.square <= SQUARES, PARAMETER_ERROR);
    require(board[request.square - 1].type == 0, ALREADY_DONE);
    require(daily(s).m_iTimeTreasureLeftDigCount > 0, TIMES_USED_UP);
    const auto& squares = time_treasure_data().treasure;
    require(request.square <= std::ssize(squares), PARAMETER_ERROR);
    const ItemTriple found = drawFromBag(s, squares[request.square - 1].treasure_bag);
    board[request.square - 1] = found;
    --daily(s).m_iTimeTreasureLeftDigCount;
    s.grant(found);
    pushDailyData(s);
    return {request.square, found};
}

// The next tier only, once its online time has passed; the wait for the one after starts now.
GetTimeTreasureOnlineAward::Reply claimTier(Session& s, const GetTimeTreasureOnlineAward& request) {
    const OnlineGiftSteps& tiers = time_treasure_data().online;
    DailyDataBlock& block = daily(s);
    require(request.tier == block.m_iTimeTreasureIndex + 1 && request.tier <= std::ssize(tiers), PARAMETER_ERROR);
    const Timestamp due = block.m_iTimeTreasureTimestamp + onlineStepWait(tiers, request.tier);
    require(block.m_iTimeTreasureTimestamp != 0 && s.now() >= due, STILL_COOLING_DOWN);
    const OnlineGiftStep& tier = tiers[request.tier - 1];
    block.m_iTimeTreasureIndex = request.tier;
    block.m_iTimeTreasureTimestamp = s.now();
    block.m_iTimeTreasureLeftDigCount += tier.digging_count;
    s.grant(tier.rewards);
    pushDailyData(s);
    return {.claimedTiers = request.tier, .rewards = tier.rewards};
}

}  // namespace

void addTimeTreasureAnswers(Server& server) {
    server.onNewRole(startDay);
    server.onDayChange(startDayOnline);
    server.onVeteran([](Session& s) { daily(s).m_iTimeTreasureTimestamp = s.now() - VETERAN_ONLINE_SECONDS; });
    server.after<GetUserInfo>(startOnlineTime);
    server.on<GetTreasureItem>([](Session& s) { return GetTreasureItem::Reply{s.data<TreasureMap>().board}; });
    server.on<DigTimeTreasure>(dig);
    server.on<GetTimeTreasureOnlineAward>(claimTier);
}

}  // namespace localserver
