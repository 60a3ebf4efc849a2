/*
 * Runs the lucky cat on two saved records: the activity row, whose extras hold the uses left and
 * the running profit, and a separate list of wins. The role's start fills both; a use reads the
 * uses left to find its price and draw range, pays, grants, and writes both back. The history
 * request only reads the list.
 */
#include "localserver/fortune_cat.h"

#include "base/item_type.h"
#include "base/lists.h"
#include "localserver/activity_records.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "protocol/fortune_cat.h"
#include "tables/activity/catalogue.h"

// The lucky cat: eight uses, each paid in diamonds and returning more, and the latest wins of the world.
namespace localserver {
namespace {

constexpr int USES = 8;
constexpr std::size_t WINS_KEPT = 20;

struct LuckyCatWins {
    static constexpr const char* savedAs = "lucky_cat";

    struct Win {
        std::string name;
        std::int64_t amount = 0;
        FIELDS(name, amount)
    };
    std::vector<Win> wins;  // the latest last
    FIELDS(wins)
};

// A missing record or name reads as 0, so a row that was never started has no uses left and
// feedFortuneCat refuses it.
std::int64_t extra(const ActivityRow& row, const char* name) {
    if (!row.extras) return 0;
    const auto value = lookup(*row.extras, name);
    return value ? *value : 0;
}

void startCat(Session& s) {
    const int id = getActivityIDByType(ACTIVITY_FORTUNE_CAT);
    if (id == 0) return;
    s.data<ActivityBook>().row(id).extras = ActivityExtras{{"left_times", USES}, {"profit_yuanbao", 0}};
    LuckyCatWins& history = s.data<LuckyCatWins>();
    for (const OtherPlayer& player : otherPlayers()) {
        // Up to six other players open the list, so it is not blank for a new role. The amount
        // grows with the level: a player of level 40 is shown with 100 + 37 * 40 = 1580.
        if (history.wins.size() >= 6) break;
        history.wins.push_back({player.nick, 100 + 37 * player.level});
    }
}

// Takes the uses already made, not those left: 2 used is stored as 6 left. Both extras are
// replaced together.
void feedCat(Session& s, std::int64_t used, std::int64_t profit) {
    const int id = getActivityIDByType(ACTIVITY_FORTUNE_CAT);
    if (id == 0) return;
    s.data<ActivityBook>().row(id).extras = ActivityExtras{{"left_times", USES - used}, {"profit_yuanbao", profit}};
}

// The veteran has used the cat twice; the sample veteran has used the five uses that his VIP level opens.
void feedVeteran(Session& s) { feedCat(s, 2, 214); }
void feedSampleVeteran(Session& s) { feedCat(s, 5, 1'130); }

GetLuckyCatHistory::Reply history(Session& s) {
    GetLuckyCatHistory::Reply reply;
    for (const LuckyCatWins::Win& win : s.data<LuckyCatWins>().wins)
        reply.wins.push_back({{}, {}, win.amount, win.name});
    return reply;
}

}  // namespace

ReceiveActiveBonus::Reply feedFortuneCat(Session& s, int activityId) {
    const FortuneCatPayments& uses = getFortuneCatData(activityId);
    ActivityRow& row = s.data<ActivityBook>().row(activityId);
    const std::int64_t left = extra(row, "left_times");
    // The uses made so far are the index of the next row: 8 left gives row 0, 6 left gives row 2.
    // The second condition keeps the index inside a table with fewer than eight rows.
    require(left > 0 && USES - left < std::ssize(uses), CONDITION_NOT_MET);
    const FortuneCatPayment& use = uses[USES - left];
    require(s.role().vipLevel >= use.vip_level, NOT_ENOUGH_VIP_LEVEL);
    s.pay({ITEM_DIAMOND, 0, use.need_yuanbao});
    const int returned = s.random().between(use.rebate_min, use.rebate_max);
    s.grant({ITEM_DIAMOND, 0, returned});
    // Profit is net over all uses: from 214, a use that costs 100 and returns 130 leads to 244.
    const std::int64_t profit = extra(row, "profit_yuanbao") + returned - use.need_yuanbao;
    row.extras = ActivityExtras{{"left_times", left - 1}, {"profit_yuanbao", profit}};
    row.lastAwardTime = s.now();

    auto& wins = s.data<LuckyCatWins>().wins;
    wins.push_back({s.role().name, returned});
    // One win is added at a time, so dropping the oldest, at the front, keeps the list at its
    // limit.
    if (wins.size() > WINS_KEPT) wins.erase(wins.begin());

    // Works on a copy, so the two amounts of this single use go into the answer and not into the
    // saved row.
    ActivityExtras extras = *row.extras;
    extras["add_yuanbao"] = returned;
    extras["consume_yuanbao"] = use.need_yuanbao;
    // The item in the answer is the net gain, while the history and the grant use the full return:
    // 130 returned for 100 shows as 30.
    return {
        activityId,       row.lastAwardTime, row.taken, row.complete, {{ITEM_DIAMOND, 0, returned - use.need_yuanbao}},
        std::move(extras)};
}

void addFortuneCatAnswers(Server& server) {
    server.onNewRole(startCat);
    server.onVeteran(feedVeteran);
    server.onPlainVeteran(feedSampleVeteran);
    server.on<GetLuckyCatHistory>(history);
}

}  // namespace localserver
