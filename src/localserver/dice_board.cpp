#include <algorithm>

#include "base/bitmap.h"
#include "base/found.h"
#include "localserver/activity_records.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "protocol/dice_board.h"
#include "tables/activity/catalogue.h"

// The dice board of the treasure hunt: throws that walk a ring of 24 squares, and the lottery of its lucky coins.
namespace localserver {
namespace {

constexpr int SQUARES = 24;
constexpr int MOST_STEPS = 6;
constexpr int PRIZE_PLACES = 10;     // the lottery shows two rows of five
constexpr int GUARANTEE_DRAWS = 10;  // every tenth draw gives the first prize
constexpr int VETERAN_LAPS = 3;
constexpr std::int64_t VETERAN_COINS = 30;

struct DiceWalk {
    static constexpr const char* savedAs = "dice_board";
    int square = 0;  // counted from 0
    std::int64_t luckyCoins = 0;
    int draws = 0;  // of the lottery
    FIELDS(square, luckyCoins, draws)
};

// The open board of that id.
const ActivityInfo& openBoard(Session& s, int activityId) {
    const auto ids = openActivityIds(calendarOf(s));
    const auto activity = get_activity_info(activityId);
    require(activity && activity->desc.type == ACTIVITY_DICE_BOARD && std::ranges::count(ids, activityId) > 0,
            ACTIVITY_NOT_OPEN);
    return *activity;
}

// Each tier whose laps are run is reached.
void markLaps(ActivityRow& row, const ActivityTiers& tiers) {
    for (const ActivityTier& tier : tiers) {
        if (row.progress >= tier.count) setTier(row.complete, tier.order);
    }
}

XunBaoDraw::Reply throwDice(Session& s, const XunBaoDraw& request) {
    const ActivityInfo& activity = openBoard(s, request.activityId);
    const DiceBoard& board = activity.dataAs<DiceBoard>();
    require(request.throws == 1 || request.throws == 10, PARAMETER_ERROR);
    const ItemTriple dice{board.info.dice_item_type, board.info.dice_item_id, request.throws};
    s.pay(dice);
    const auto bag = getMonopolyItems(request.activityId);
    require(bag && std::ssize(*bag) >= SQUARES, PARAMETER_ERROR);
    DiceWalk& walk = s.data<DiceWalk>();
    ActivityRow& row = s.data<ActivityBook>().row(request.activityId);
    XunBaoDraw::Reply reply{.throws = request.throws, .spent = dice};
    for (int t = 0; t < request.throws; ++t) {
        const int to = walk.square + s.random().between(1, MOST_STEPS);
        if (to >= SQUARES) {
            ++row.progress;
            walk.luckyCoins += board.info.start_pos_extra_luck_coin;
        }
        walk.square = to % SQUARES;
        reply.landings.push_back(walk.square);
        if (walk.square == 0) {
            walk.luckyCoins += (*bag)[0].num;
        } else {
            reply.gained.push_back((*bag)[walk.square].item());
        }
    }
    markLaps(row, board.actives);
    s.grant(reply.gained);
    return reply;
}

// One of the shown prizes, and the first of them on every tenth draw.
XunBaoLuckDraw::Reply drawLuck(Session& s, const XunBaoLuckDraw& request) {
    const DiceBoard& board = openBoard(s, request.activityId).dataAs<DiceBoard>();
    DiceWalk& walk = s.data<DiceWalk>();
    require(walk.luckyCoins >= board.info.coin_item_num, NOT_ENOUGH_FUNCTIONAL_ITEM);
    const auto bag = getLuckCoinItems(request.activityId);
    require(bag && !bag->empty(), PARAMETER_ERROR);
    walk.luckyCoins -= board.info.coin_item_num;
    ++walk.draws;
    const int places = std::min<int>(PRIZE_PLACES, std::ssize(*bag));
    const int won = walk.draws % GUARANTEE_DRAWS == 0 ? 0 : s.random().between(0, places - 1);
    const ItemTriple prize = (*bag)[won].item();
    s.grant(prize);
    return {.won = {prize}, .coinsSpent = board.info.coin_item_num};
}

// The veteran has some lucky coins and the laps of the first tiers, whose rewards he has taken; a stocked one has
// taken only the first. The bag holds dice already.
void startVeteran(Session& s) {
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type != ACTIVITY_DICE_BOARD) continue;
        const DiceBoard& board = activity.dataAs<DiceBoard>();
        ActivityRow& row = s.data<ActivityBook>().row(id);
        row.progress = VETERAN_LAPS;
        markLaps(row, board.actives);
        takeReachedTiers(row);
    }
    s.data<DiceWalk>() = {.square = 21, .luckyCoins = VETERAN_COINS};
}

// The sample veteran has thrown his dice and drawn the lottery as far as his coins went.
void throwSampleVeteransDice(Session& s) {
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type != ACTIVITY_DICE_BOARD) continue;
        const DiceBoard::Info& board = activity.dataAs<DiceBoard>().info;
        const std::int64_t dice = s.count(board.dice_item_type, board.dice_item_id);
        if (dice > 0) s.pay({board.dice_item_type, board.dice_item_id, dice});
        std::int64_t& coins = s.data<DiceWalk>().luckyCoins;
        coins = std::clamp<std::int64_t>(board.coin_item_num - 1, 0, coins);
    }
}

void stockVeteran(Session& s) {
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type == ACTIVITY_DICE_BOARD) takeOnlyTheFirstTier(s.data<ActivityBook>().row(id));
    }
}

}  // namespace

void addDiceBoardAnswers(Server& server) {
    server.onVeteran(startVeteran);
    server.onStocked(stockVeteran);
    server.onPlainVeteran(throwSampleVeteransDice);
    server.on<XunBaoGetInfo>([](Session& s, const XunBaoGetInfo& request) {
        openBoard(s, request.activityId);
        const DiceWalk& walk = s.read<DiceWalk>();
        return XunBaoGetInfo::Reply{walk.square, walk.luckyCoins};
    });
    server.on<XunBaoDraw>(throwDice);
    server.on<XunBaoLuckDraw>(drawLuck);
}

}  // namespace localserver
