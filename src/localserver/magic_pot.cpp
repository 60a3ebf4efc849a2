/*
 * Runs the open pot activity: smash takes the hammers, rolls prizes and adds points, and also
 * notes which pot was played and when it closes. payClosedPot relies on that note at a later login
 * or day change to mail the rank reward. Points and milestones live in the ActivityBook row, while
 * MagicPotBook keeps the log, the luck already taken and the count towards the guarantee. The
 * player's requests pass through potOf, which refuses a pot that is not the open one.
 */
#include <algorithm>
#include <set>

#include "base/bitmap.h"
#include "base/found.h"
#include "base/text.h"
#include "localserver/activity_records.h"
#include "localserver/mail.h"
#include "localserver/other_players.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "protocol/magic_pot.h"
#include "tables/activity/catalogue.h"
#include "tables/items.h"

// The magic pot: each pot gives a prize of the bag of the player's pot level, and every tenth pot the bag's best;
// the points climb the milestones and rank the player among the other players, whose band's reward comes by mail
// once the pot has closed; the best prizes go to the log, whose lines give luck to the others.
namespace localserver {
namespace {

constexpr int GUARANTEE_EVERY = 10;
constexpr std::size_t LOG_LENGTH = 20;

struct MagicPotBook {
    static constexpr const char* savedAs = "magic_pot";
    std::vector<MagicPotLogRow> log;
    std::set<std::int64_t> luckTaken;
    // Grows without reuse, so an id in luckTaken cannot come to mean a newer line after old lines
    // are dropped.
    std::int64_t nextLogId = 1;
    // Pots since the last guaranteed or 5% win; saved, so the count carries over between requests.
    int sinceBest = 0;
    int rankedPot = 0;             // the pot the player smashed in, whose leaderboard pays when it closes
    std::int64_t rankedUntil = 0;  // when it closes
    FIELDS(log, luckTaken, nextLogId, sinceBest, rankedPot, rankedUntil)
};

int openPotId(Session& s) {
    const RoleCalendar calendar{.now = s.now(), .createTime = s.role().createTime, .level = s.role().level};
    for (const int id : openActivityIds(calendar)) {
        if (get_activity_info(id)->desc.type == ACTIVITY_MAGIC_POT) return id;
    }
    return 0;
}

const ActivityInfo& potOf(Session& s, int activityId) {
    const auto pot = get_activity_info(activityId);
    // openPotId gives 0 when no pot is open, so without the first test an activityId of 0 would
    // match it.
    require(activityId != 0 && activityId == openPotId(s) && pot, ACTIVITY_NOT_OPEN);
    return *pot;
}

void addPoints(ActivityRow& row, const ActivityInfo& pot, std::int64_t points) {
    row.progress += points;
    for (const ActivityTier& tier : pot.tiers()) {
        if (row.progress >= tier.count) setTier(row.complete, tier.order);
    }
}

// The highest milestone reached, at least the first.
const ActivityTier& levelOf(const ActivityRow& row, const ActivityInfo& pot) {
    const ActivityTiers& tiers = pot.tiers();
    // Starts at the first tier for a row with no milestone yet, so the table must hold at least
    // one. A later marked tier replaces an earlier one, so the result follows table order.
    auto reached = tiers.begin();
    for (auto tier = tiers.begin(); tier != tiers.end(); ++tier) {
        if (isTierSet(row.complete, tier->order)) reached = tier;
    }
    return *reached;
}

std::string logLine(const std::string& nick) {
    return "<color:#ffd24a>" + nick + "</color> trúng <color:#7af07a>quà lớn</color>!";
}

void addLogLine(MagicPotBook& book, const std::string& nick, bool offersLuck) {
    book.log.push_back({book.nextLogId++, logLine(nick), offersLuck, false});
    // Drops the oldest line once there are 21.
    if (book.log.size() > LOG_LENGTH) book.log.erase(book.log.begin());
}

ItemTriple rollPrize(Session& s, const BagRows& bag, MagicPotBook& book) {
    const ItemTriples items = itemsOf(bag);
    require(!items.empty(), PARAMETER_ERROR);
    // The increment comes first, so after nine pots without a win the tenth makes 10 and wins for
    // certain. An early 5% win also resets the count, which puts the next certain win at most ten
    // pots later.
    if (++book.sinceBest >= GUARANTEE_EVERY || s.random().chance(0.05)) {
        book.sinceBest = 0;
        addLogLine(book, s.role().name, false);
        return items.front();
    }
    return s.random().pick(items);
}

MagicPotHit smash(Session& s, const LuckyHammerLottery& request) {
    const ActivityInfo& pot = potOf(s, request.activityId);
    const bool all = request.hitNum == MAGIC_POTS;
    // Smashing all pots at once names no pot, so pot is 0; a single smash names one from 1 to
    // MAGIC_POTS.
    require(all ? request.pot == 0 : request.hitNum == 1 && request.pot >= 1 && request.pot <= MAGIC_POTS,
            PARAMETER_ERROR);
    const ItemTriple hammers{pot.commodity.buy_item_type, pot.commodity.buy_item, request.hitNum};
    s.pay(hammers);
    MagicPotBook& book = s.data<MagicPotBook>();
    book.rankedPot = request.activityId;
    book.rankedUntil = s.now() + calendarOf(s).secondsLeft(pot.desc);
    ActivityRow& row = s.data<ActivityBook>().row(request.activityId);
    // The level is read before this request's points are added, so all pots of a joint smash use
    // the same bag even if the points reach a new milestone.
    const auto bag = tables::_cardbag(levelOf(row, pot).buy_mall_bag);
    require(static_cast<bool>(bag), PARAMETER_ERROR);
    MagicPotHit hit{.hitNum = request.hitNum, .hitConsume = hammers, .hitPosition = request.pot};
    for (int count = 0; count < request.hitNum; ++count) hit.hitReward.push_back(rollPrize(s, *bag, book));
    s.grant(hit.hitReward);
    addPoints(row, pot, static_cast<std::int64_t>(pot.commodity.count_score) * request.hitNum);
    return hit;
}

MagicPotRanking standings(Session& s, int activityId, const ActivityInfo& pot) {
    const std::int64_t own = s.data<ActivityBook>().row(activityId).progress;
    std::vector<MagicPotRankRow> rows;
    const auto& others = otherPlayers();
    for (std::size_t at = 0; at < others.size(); ++at) {
        rows.push_back({.groupId = others[at].key.groupId,
                        .name = others[at].nick,
                        .score = 1500 - 97 * static_cast<std::int64_t>(at),
                        .batchNumber = 1});
    }
    if (own >= pot.commodity.rank_score) {
        rows.push_back({.groupId = s.role().groupId, .name = s.role().name, .score = own, .batchNumber = 1});
    }
    // The player's row was added last and the sort is stable, so a tie leaves the player behind: a
    // ranked player with 1403 points equals the second of the others and gets rank 3.
    std::ranges::stable_sort(rows, std::greater{}, &MagicPotRankRow::score);
    MagicPotRanking reply;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        rows[at].rank = static_cast<int>(at) + 1;
        if (own >= pot.commodity.rank_score && rows[at].name == s.role().name) reply.selfRank = rows[at].rank;
    }
    reply.otherRankTab = std::move(rows);
    return reply;
}

MagicPotRanking ranking(Session& s, const GetLuckyHammerRank& request) {
    return standings(s, request.activityId, potOf(s, request.activityId));
}

// The band of the player's place on the leaderboard of a pot that has closed, by mail, once.
void payClosedPot(Session& s) {
    const MagicPotBook& kept = s.read<MagicPotBook>();
    const int id = kept.rankedPot;
    if (id == 0 || s.now() < kept.rankedUntil) return;
    // Cleared before the remaining checks, so the pot is settled once whether or not a band is
    // found. id is a copy and keeps the value.
    s.data<MagicPotBook>().rankedPot = 0;
    const auto pot = get_activity_info(id);
    if (!pot) return;
    // Calls standings directly because potOf would refuse a pot that has closed.
    const int rank = standings(s, id, *pot).selfRank;
    // rank_max is the better end of a band, the smaller number: a band from 2 to 5 has rank_max 2
    // and rank_min 5, and includes both.
    const auto band = std::ranges::find_if(
        pot->rank, [rank](const ActivityRankBand& band) { return rank >= band.rank_max && rank <= band.rank_min; });
    if (rank == 0 || band == pot->rank.end()) return;
    sendMail(s, "Thưởng xếp hạng Chum Phép",
             formatText("Chúc mừng! Bạn xếp hạng %d trong sự kiện Chum Phép, xin nhận phần thưởng.", rank),
             band->rewards);
}

std::vector<MagicPotLogRow> logFor(MagicPotBook& book) {
    std::vector<MagicPotLogRow> rows = book.log;
    // Set on the copy only: the stored lines keep shared false, and luckTaken decides what the
    // client is told.
    for (MagicPotLogRow& row : rows) row.shared = book.luckTaken.contains(row.id);
    return rows;
}

LuckyHammerLogScore::Reply takeLuck(Session& s, const LuckyHammerLogScore& request) {
    const ActivityInfo& pot = potOf(s, request.activityId);
    MagicPotBook& book = s.data<MagicPotBook>();
    const auto line = std::ranges::find(book.log, request.logId, &MagicPotLogRow::id);
    // Lines from the player's own wins have canShare false and give no luck.
    require(line != book.log.end() && line->canShare, PARAMETER_ERROR);
    require(!book.luckTaken.contains(request.logId), CONDITION_NOT_MET);
    book.luckTaken.insert(request.logId);
    addPoints(s.data<ActivityBook>().row(request.activityId), pot, pot.commodity.lucky_score);
    return {.luckid = request.logId, .logdata = logFor(book)};
}

// Every role finds the pot's record; the veteran has smashed enough to claim the second milestone, and the other
// players have left lines in the log.
void startPot(Session& s) {
    const int id = openPotId(s);
    if (id == 0) return;
    s.data<ActivityBook>().row(id);
}

void seedVeteran(Session& s) {
    const int id = openPotId(s);
    if (id == 0) return;
    const ActivityInfo& pot = *get_activity_info(id);
    ActivityRow& row = s.data<ActivityBook>().row(id);
    addPoints(row, pot, 180);
    takeReachedTiers(row);
    MagicPotBook& book = s.data<MagicPotBook>();
    const auto& others = otherPlayers();
    for (std::size_t at = 0; at < others.size() && at < 6; ++at) addLogLine(book, others[at].nick, true);
}

}  // namespace

void addMagicPotAnswers(Server& server) {
    server.onNewRole(startPot);
    server.onVeteran(seedVeteran);
    server.onStocked([](Session& s) {
        if (const int id = openPotId(s)) takeOnlyTheFirstTier(s.data<ActivityBook>().row(id));
    });
    server.on<LuckyHammerLottery>(smash);
    server.on<GetLuckyHammerRank>(ranking);
    server.on<GetLuckyHammerLog>([](Session& s, const GetLuckyHammerLog& request) {
        // Called only for its check, which refuses a pot that is not open.
        potOf(s, request.activityId);
        return GetLuckyHammerLog::Reply{.logdata = logFor(s.data<MagicPotBook>())};
    });
    server.on<LuckyHammerLogScore>(takeLuck);
    // A pot may close while the player is away or during play, so both login and day change look
    // for it; the cleared rankedPot keeps the second from paying again.
    server.after(GET_USER_INFO, payClosedPot);
    server.onDayChange(payClosedPot);
}

}  // namespace localserver
