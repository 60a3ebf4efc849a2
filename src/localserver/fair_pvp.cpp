/*
 * Keeps one FairAccount in the session's data, and the handlers below all work on it. The requests
 * build on each other: draft fixes the team, match checks that team and stores a drawn opponent,
 * and settle takes the opponent out again and counts a win or a loss. Redeal is possible only
 * before the draft. Draft, redeal and settle push the changed run to the client through tellRun.
 * The day change pays by mail first and then overwrites the account.
 */
#include <algorithm>
#include <set>

#include "base/game_constants.h"
#include "localserver/former_names.h"
#include "localserver/mail.h"
#include "localserver/other_players.h"
#include "localserver/pvp_ladder.h"
#include "localserver/server.h"
#include "protocol/fair_pvp.h"
#include "protocol/user_info.h"
#include "tables/heroes.h"
#include "tables/matches.h"

// The fair arena: each day deals a pool of heroes, the player drafts five within the quality budget and meets the
// sample world's players, who field five heroes of the same strength, until twelve wins or three losses. Midnight
// mails the reward of the day's wins and deals a new run.
namespace localserver {
namespace {

// Both ends are included; ids in this range without a table row, or not marked to be shown, are
// skipped by shownHeroes.
constexpr int FIRST_HERO = 10, LAST_HERO = 72;

struct FairAccount {
    static constexpr const char* savedAs = "fair_pvp";
    FairPvpRun run;
    std::optional<OpponentRecord> opponent;  // drawn and not yet fought
    FIELDS(run, opponent)

    void decode(const Value& saved) {
        readFields(saved, *this);
        readFormerEquipment(saved, opponent);
    }
};

FairAccount& accountOf(Session& s) { return s.data<FairAccount>(); }
void tellRun(Session& s) { s.push<NotifyFairPvpInfo>({accountOf(s).run}); }

std::vector<CardId> shownHeroes() {
    std::vector<CardId> heroes;
    for (int id = FIRST_HERO; id <= LAST_HERO; ++id) {
        if (const auto card = card_xml_data(id); card && card->is_show) heroes.push_back(id);
    }
    return heroes;
}

// The list holds each id once, so the dealt heroes are distinct. The size is capped by what is
// there, because growing the vector would append ids that belong to no hero.
std::vector<CardId> deal(Session& s, int count) {
    std::vector<CardId> heroes = shownHeroes();
    s.random().shuffle(heroes);
    heroes.resize(std::min<std::size_t>(heroes.size(), count));
    return heroes;
}

// Assigns a whole new account, so the team, the wins, the losses and an opponent still waiting go
// back to their defaults along with the new pool.
void startRun(Session& s) { accountOf(s) = {.run = {.allCard = deal(s, get_fair_info().option_card_count)}}; }

template <class Cards>
int qualityOf(const Cards& team) {
    int sum = 0;
    for (const int card : team) sum += get_tarethero_quality(card);
    return sum;
}

// Five heroes of the pool, the cheapest first, that fit the budget.
std::vector<CardIdOrNone> draftWithin(const std::vector<CardId>& pool) {
    std::vector<CardIdOrNone> sorted(pool.begin(), pool.end());
    std::ranges::sort(sorted, {}, get_tarethero_quality);
    sorted.resize(std::min<std::size_t>(sorted.size(), TEAM_SIZE));
    // An empty result means that even the cheapest five exceed the budget; the run then counts as
    // having no team, and the player can still draft or redeal.
    return qualityOf(sorted) <= get_fair_info().total_quality ? sorted : std::vector<CardIdOrNone>{};
}

bool isOver(const FairPvpRun& run) {
    return run.m_iWinCount >= get_fair_info().total_win_count || run.m_iLoseCount >= get_fair_info().total_fail_count;
}

// Both an empty list and one holding only zeros count as no team.
bool hasTeam(const FairPvpRun& run) {
    return std::ranges::any_of(run.team, [](int card) { return card > 0; });
}

// Level, star, colour and skills come from the fair attributes alone, so two opponents differ only
// in which heroes they field.
OpponentHeroRow fairHero(int card) {
    const FairPvpAttributes& fair = get_fair_attr();
    OpponentHeroRow row{.id = card, .color = fair.card_color, .star = fair.card_star, .level = fair.card_level};
    std::ranges::copy(fair.skill_levels, row.skill_level.begin());
    row.m_Equips.fill({.iLevel = fair.card_level, .iAscand = 1, .iStar = fair.card_star});
    return row;
}

OpponentRecord drawOpponent(Session& s) {
    const OtherPlayer& player = s.random().pick(otherPlayers());
    OpponentRecord record = opponentOf(player, "Đào Viên");
    // Ratios of 1 leave health, attack, defence and critical values unscaled.
    record.m_dHpRatio = record.m_dAtkRatio = record.m_dDefRatio = record.m_dCriRatio = 1;
    for (const int card : deal(s, TEAM_SIZE)) record.team.push_back(fairHero(card));
    return record;
}

void requireTeamOfPool(const FairPvpRun& run, const LineUp& team) {
    const std::set<int> distinct(team.begin(), team.end());
    // The set drops duplicates, so 12, 12, 15, 20, 31 leaves four ids and is refused. An empty
    // slot, sent as 0, is refused even when the five values differ.
    require(distinct.size() == TEAM_SIZE && !distinct.contains(0), PARAMETER_ERROR);
    for (const int card : team) require(std::ranges::find(run.allCard, card) != run.allCard.end(), PARAMETER_ERROR);
    require(qualityOf(team) <= get_fair_info().total_quality, CONDITION_NOT_MET);
}

RefreshFairPvpTeam::Reply draft(Session& s, const LineUp& team) {
    FairPvpRun& run = accountOf(s).run;
    require(!hasTeam(run), ALREADY_DONE);
    requireTeamOfPool(run, team);
    run.team = {team.begin(), team.end()};
    tellRun(s);
    RefreshFairPvpTeam::Reply reply;
    std::ranges::copy(team, reply.team.begin());
    return reply;
}

void redeal(Session& s) {
    FairPvpRun& run = accountOf(s).run;
    // Checked before paying, so a refused redeal costs nothing. Once a team is drafted the pool
    // must stay as it is, since the team was chosen from it.
    require(!hasTeam(run), ALREADY_DONE);
    s.pay(get_fair_info().refreshCost);
    run.allCard = deal(s, get_fair_info().option_card_count);
    tellRun(s);
}

FightFairPvp::Reply match(Session& s, const LineUp& team) {
    FairPvpRun& run = accountOf(s).run;
    require(hasTeam(run) && !isOver(run), CONDITION_NOT_MET);
    // The drafted heroes may change places but not be swapped for others; the new order is then
    // kept in the run.
    require(std::ranges::is_permutation(run.team, team), PARAMETER_ERROR);
    run.team = {team.begin(), team.end()};
    accountOf(s).opponent = drawOpponent(s);
    return {*accountOf(s).opponent};
}

void report(Session& s, const OpponentRecord& opponent, bool won) {
    const std::string name = "<color:#ff1b1b>[" + opponent.name + "]</color>";
    addFightReport(s, {.kind = fairpvp_report,
                       .time = s.now(),
                       .text = won ? "Trong Đấu Trường Công Bằng, bạn đã đánh bại " + name
                                   : "Trong Đấu Trường Công Bằng, bạn đã thua " + name,
                       .result = won ? ReportResult::Win : ReportResult::Loss});
}

// At midnight, the reward of the day's wins, for a run that fought at all, ended or not.
void mailReward(Session& s) {
    const FairPvpRun& run = accountOf(s).run;
    // A run with no wins and one loss did fight, so it goes on to look up the row for 0 wins; a
    // run without any result gets no mail.
    if (run.m_iWinCount + run.m_iLoseCount == 0) return;
    const auto& rows = get_win_data(false);
    const auto row = rows.find(std::min(run.m_iWinCount, get_fair_info().total_win_count));
    if (row == rows.end()) return;
    addMail(s, row->second.title, row->second.content, row->second.rewards);
    s.later(0, [](Session& s) { s.push<NotifyHasNewMail>(); });  // midnight's news reaches only a player who is in
}

FairResult::Reply settle(Session& s, bool won) {
    // Taking the opponent out of the account lets each drawn opponent be settled once: a repeated
    // report finds none and is refused before any count changes. The copy is still needed below
    // for the report's name.
    const std::optional<OpponentRecord> opponent = std::exchange(accountOf(s).opponent, std::nullopt);
    require(opponent.has_value(), FIGHT_LEVEL_MISMATCH);
    FairPvpRun& run = accountOf(s).run;
    ++(won ? run.m_iWinCount : run.m_iLoseCount);
    tellRun(s);
    report(s, *opponent, won);
    return {won};
}

}  // namespace

void addFairPvpAnswers(Server& server) {
    server.onNewRole(startRun);
    server.onVeteran([](Session& s) {
        startRun(s);
        FairPvpRun& run = accountOf(s).run;
        // May come back empty, in which case this run has its wins and losses but must be drafted
        // before it can go on.
        run.team = draftWithin(run.allCard);
        run.m_iWinCount = 4;
        run.m_iLoseCount = 2;  // the next loss ends the run
    });
    server.onDayChange([](Session& s) {
        // Must come before startRun, which resets the wins that the reward is looked up by.
        mailReward(s);
        startRun(s);
        s.later(0, tellRun);  // the day's new pool, which the client knows only from this push
    });
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) { tellRun(s); });
    server.on<RefreshFairPvpCard>(redeal);
    server.on<RefreshFairPvpTeam>([](Session& s, const RefreshFairPvpTeam& request) { return draft(s, request.team); });
    server.on<FightFairPvp>([](Session& s, const FightFairPvp& request) { return match(s, request.team); });
    server.on<FairResult>([](Session& s, const FairResult& request) { return settle(s, request.won); });
}

}  // namespace localserver
