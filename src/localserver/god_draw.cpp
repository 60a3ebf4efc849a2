#include <algorithm>
#include <functional>
#include <vector>

#include "base/bitmap.h"
#include "base/item_type.h"
#include "localserver/activity_records.h"
#include "localserver/login.h"
#include "localserver/other_players.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "protocol/god_draw.h"
#include "tables/activity/catalogue.h"
#include "tables/items.h"

// The limited-time god draw: its pool, its guarantee, the score boxes that the score completes, and the ranking.
namespace localserver {
namespace {

constexpr int TEN = 10;
constexpr int RANKING_ROWS = 10;
constexpr std::int64_t OTHERS_SCORES[] = {2600, 2100, 1750, 1400, 1200, 950, 800, 620, 480};
constexpr std::int64_t VETERAN_SCORE = 150;

struct GodDraws {
    static constexpr const char* savedAs = "god_draw";
    int draws = 0;  // since the last guarantee
    FIELDS(draws)
};

const ActivityInfo& godActivity(int id) {
    const auto activity = get_activity_info(id);
    require(activity && activity->desc.type == ACTIVITY_LIMITED_GOD, ACTIVITY_NOT_OPEN);
    return *activity;
}

// The pool's first entries are the god's card and its souls; the souls come on every guaranteed draw.
ItemTriple drawOnce(Session& s, const ActivityCommodity& commodity, const BagRows& pool) {
    GodDraws& draws = s.data<GodDraws>();
    if (++draws.draws >= std::max(1, commodity.mall_baodi_count) && pool.size() > 1) {
        draws.draws = 0;
        return pool[1].item();
    }
    const int first = pool.size() > 2 ? 2 : 0;
    return pool[s.random().between(first, static_cast<int>(pool.size()) - 1)].item();
}

void addScore(Session& s, int id, const ActivityInfo& activity, std::int64_t score) {
    ActivityRow& row = s.data<ActivityBook>().row(id);
    row.progress += score;
    for (const ActivityTier& box : activity.tiers()) {
        if (row.progress >= box.count) setTier(row.complete, box.order);
    }
}

GetActivityCountdownHero::Reply draw(Session& s, const GetActivityCountdownHero& request) {
    const ActivityInfo& activity = godActivity(request.activityId);
    const ActivityCommodity& commodity = activity.commodity;
    const auto pool = tables::_cardbag(commodity.buy_mall_bag_1);
    require(pool && !pool->empty(), PARAMETER_ERROR);
    const bool isTen = request.isTen == 1;
    DailyDataBlock& daily = s.data<DailyData>().block;
    const bool isFree = !isTen && daily.m_iCountDownHero < commodity.daily_free_count;
    if (isFree) {
        ++daily.m_iCountDownHero;
        pushDailyData(s);
    } else {
        std::int64_t price = isTen ? commodity.buy_item_num_2 : commodity.buy_item_num;
        if (s.data<PayLedger>().hasSupremeCard(s.now())) price = price * commodity.discount / 100;
        s.pay({commodity.buy_item_type, commodity.buy_item, price});
    }
    GetActivityCountdownHero::Reply reply;
    for (int i = 0; i < (isTen ? TEN : 1); ++i) reply.items.push_back(drawOnce(s, commodity, *pool));
    s.grant(reply.items);
    addScore(s, request.activityId, activity, std::int64_t{commodity.count_score} * std::ssize(reply.items));
    return reply;
}

GetRankCountdownHero::Reply rank(Session& s, const GetRankCountdownHero& request) {
    godActivity(request.activityId);
    const std::int64_t own = s.data<ActivityBook>().row(request.activityId).progress;
    std::vector<GodDrawRankEntry> entries;
    // Those who pay most draw most.
    std::vector<const OtherPlayer*> others;
    for (const OtherPlayer& player : otherPlayers()) others.push_back(&player);
    std::ranges::stable_sort(others, std::greater{}, &OtherPlayer::vipLevel);
    for (std::size_t i = 0; i < others.size() && i < std::size(OTHERS_SCORES); ++i) {
        entries.push_back({.score = OTHERS_SCORES[i], .name = others[i]->nick});
    }
    // A player is ranked from his first point; until then his rank is 0.
    if (own > 0) entries.push_back({.score = own, .name = s.role().name});
    std::ranges::stable_sort(entries, std::greater(), &GodDrawRankEntry::score);
    GetRankCountdownHero::Reply reply{.myScore = own};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].rank = static_cast<int>(i);
        if (own > 0 && entries[i].name == s.role().name && entries[i].score == own)
            reply.myRank = static_cast<int>(i) + 1;
    }
    if (entries.size() > RANKING_ROWS) entries.resize(RANKING_ROWS);
    reply.ranking = std::move(entries);
    return reply;
}

// The veteran has drawn a little and taken the boxes of his score; a stocked one has taken the first, and the second
// waits.
void startVeteran(Session& s) {
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type != ACTIVITY_LIMITED_GOD) continue;
        addScore(s, id, activity, VETERAN_SCORE);
        takeReachedTiers(s.data<ActivityBook>().row(id));
    }
}

// The sample veteran has taken the day's free draw of every limited god, as he took the summon's.
void takeVeteransFreeDraws(Session& s) {
    int& drawn = s.data<DailyData>().block.m_iCountDownHero;
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type == ACTIVITY_LIMITED_GOD) drawn = std::max(drawn, activity.commodity.daily_free_count);
    }
}

void stockVeteran(Session& s) {
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type == ACTIVITY_LIMITED_GOD) takeOnlyTheFirstTier(s.data<ActivityBook>().row(id));
    }
}

}  // namespace

void addGodDrawAnswers(Server& server) {
    server.onVeteran(startVeteran);
    server.onStocked(stockVeteran);
    server.onPlainVeteran(takeVeteransFreeDraws);
    server.on<GetActivityCountdownHero>(draw);
    server.on<GetRankCountdownHero>(rank);
}

}  // namespace localserver
