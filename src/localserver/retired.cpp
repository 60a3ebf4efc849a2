#include <algorithm>

#include "base/item_type.h"
#include "base/server_time.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "localserver/summon.h"
#include "protocol/level_race.h"
#include "protocol/soul_box.h"
#include "tables/summons.h"

// The answers that only screens of earlier versions ask for: the soul box of the summon screen, and the ranking of
// the level race, in which the sample world's players reached the race's team level one after another.
namespace localserver {
namespace {

constexpr int SOUL_BOX_ITEMS = 6;
constexpr int SOULS_LEAST = 2, SOULS_MOST = 6, HOT_SOULS = 10;
constexpr int RACE_PLACES = 100;
constexpr Timestamp RACE_STEP_SECONDS = 37 * 60;

// The hot heroes of the server's day: this week's first, then the day's three.
std::vector<int> hotHeroes(Session& s) {
    const auto day = card_soul_mall_xml_data(timestampToServerDateTime(s.now()).day);
    require(static_cast<bool>(day), PARAMETER_ERROR);
    std::vector<int> heroes{day->week_hotspot_card};
    for (const int card : day->daily_hotspot_cards) {
        if (card != 0) heroes.push_back(card);
    }
    return heroes;
}

// Six bundles of hot heroes' souls; every `break_even_interval`-th draw makes the last the week's hero's, and larger.
DrawSoulBox::Reply drawSouls(Session& s) {
    CommodityCounters& counters = s.data<SummonLedger>().counters[SUMMON_SOUL_BOX];
    const std::vector<int> heroes = hotHeroes(s);
    DrawSoulBox::Reply reply;
    for (int item = 0; item < SOUL_BOX_ITEMS; ++item) {
        reply.items.push_back({ITEM_HERO_SOUL, s.random().pick(heroes), s.random().between(SOULS_LEAST, SOULS_MOST)});
    }
    const int interval = soulBoxSettings().break_even_interval;
    if (interval > 0 && ++counters.totalDraws % interval == 0)
        reply.items.back() = {ITEM_HERO_SOUL, heroes[0], HOT_SOULS};
    s.grant(reply.items);
    const auto row = tables::_mall(SUMMON_SOUL_BOX);
    if (row && row->buy_item.type != 0) s.grant(row->buy_item);  // what comes with every draw
    return reply;
}

void admitSoulBox(Session& s) { require(s.role().vipLevel >= soulBoxSettings().vip_lv_can_buy, NOT_ENOUGH_VIP_LEVEL); }

DrawSoulBox::Reply drawFree(Session& s) {
    admitSoulBox(s);
    CommodityCounters& counters = s.data<SummonLedger>().counters[SUMMON_SOUL_BOX];
    const auto row = tables::_mall(SUMMON_SOUL_BOX);
    require(row && s.now() - counters.lastFreeTime > row->free_cd * 60, NOT_IN_FREE_BUY_TIME);
    ++counters.freeDrawsToday;
    counters.lastFreeTime = s.now();
    return drawSouls(s);
}

DrawSoulBox::Reply drawPaid(Session& s) {
    admitSoulBox(s);
    s.pay({ITEM_DIAMOND, 0, soulBoxSettings().yuanbao_price});
    return drawSouls(s);
}

// The sample world's players in turn, a little later each, from a week before the server opened.
GetLevelRaceRank::Reply raceRows(Session& s, const GetLevelRaceRank& request) {
    require(request.firstPosition >= 1 && request.count > 0, PARAMETER_ERROR);
    const auto& players = otherPlayers();
    require(!players.empty(), PARAMETER_ERROR);
    GetLevelRaceRank::Reply reply;
    const int last = std::min(request.firstPosition + request.count - 1, RACE_PLACES);
    for (int place = request.firstPosition; place <= last; ++place) {
        const OtherPlayer& player = players[(place - 1) % players.size()];
        reply.rows.push_back({s.role().serverOpenTime + RACE_STEP_SECONDS * place, player.nick});
    }
    return reply;
}

}  // namespace

void addRetiredAnswers(Server& server) {
    server.on<DrawSoulBox>(FREE_BUY_CARD_SOUL_COMMODITY, [](Session& s, const DrawSoulBox&) { return drawFree(s); });
    server.on<DrawSoulBox>(BUY_CARD_SOUL_COMMODITY, [](Session& s, const DrawSoulBox&) { return drawPaid(s); });
    server.on<GetLevelRaceRank>(raceRows);
}

}  // namespace localserver
