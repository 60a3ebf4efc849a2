/*
 * Simulates an arena ladder for a single player. No table of places is stored: whoever stands at a
 * place is computed from the place itself, as a sample player or a robot, and the ArenaBook keeps
 * only the player's own rank and the places whose holder has changed. A fight goes through three
 * requests: offerOpponents draws rivals and remembers them, startFight accepts one of those and
 * leaves a PendingFight, and settleFight uses that up, moves the player and books score, records
 * and history. All reading of the ladder goes through placeAt, so lists, rivals and results agree
 * with each other. The rest fills the sample accounts with history and reports.
 */
#include "localserver/pvp_ladder.h"

#include <cmath>
#include <optional>
#include <span>

#include "base/game_constants.h"
#include "base/lists.h"
#include "localserver/fight_power.h"
#include "localserver/heroes.h"
#include "localserver/looks.h"
#include "localserver/mail.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "localserver/tasks.h"
#include "localserver/team_power.h"
#include "protocol/arena.h"
#include "protocol/buy_resource.h"
#include "protocol/fight.h"
#include "protocol/mode_starts.h"
#include "tables/arena.h"
#include "tables/avatars.h"
#include "tables/small_features.h"

namespace localserver {
namespace {

constexpr std::int64_t ROBOT_UIN = 900'000;  // plus the robot's own place
constexpr int SWEEP_LEVEL = 55;
constexpr int HISTORY_KEPT = 20;
constexpr int REPORTS_KEPT = 30;
constexpr int VETERANS_FIGHTS_LEFT = 2;  // the sample player's arena fights of the day that he has still to fight
constexpr int LOSS_SCORE = 10;
// Stands in for the best rank of a player who has none yet, so that any place on the ladder above
// it is a record.
constexpr int WITHOUT_BEST = 5001;

// Where each player of the sample world stands before the player moves anyone.
const std::map<std::int64_t, int> SAMPLE_PLACES = {{200104, 4}, {200101, 27}, {200102, 318}, {200103, 1650}};

// A fight between its start and its result. The enemy's key is kept beside the place, so
// settleFight can tell whether the same opponent still stands there.
struct PendingFight {
    int rank = 0;
    PlayerKey enemy;
    bool sweep = false;
    FIELDS(rank, enemy, sweep)
};

// The player's whole arena state. Rank 0 means no place on the ladder yet, and bestRank 0 no
// record yet; as lower numbers are better, both need their own handling in comparisons.
struct ArenaBook {
    static constexpr const char* savedAs = "arena";
    int rank = 0;
    int bestRank = 0;
    std::int64_t score = 0;
    int fightsLeft = 0;
    std::int64_t lastFightTime = 0;
    // Places missing here are still held by the one who started there. The player's own rank is
    // not a key, as climbTo erases it.
    std::map<int, int> moved;  // place, and the first place of the one who holds it now
    std::vector<int> shown;    // the places of the five opponents offered
    std::optional<PendingFight> fight;
    std::vector<PVPHistoryRow> history;  // the newest first
    int wins = 0, losses = 0;
    std::vector<FightReportRow> reports;
    FIELDS(rank, bestRank, score, fightsLeft, lastFightTime, moved, shown, fight, history, wins, losses, reports)
};

ArenaBook& bookOf(Session& s) { return s.data<ArenaBook>(); }

// Robots are named from these, and fight with these heroes.
constexpr std::array<const char*, 20> FAMILY{"Lưu",  "Trương",  "Triệu", "Mã",     "Hoàng", "Tôn",  "Chu",
                                             "Lục",  "Gia Cát", "Tư Mã", "Hạ Hầu", "Tào",   "Viên", "Lã",
                                             "Điển", "Cam",     "Từ",    "Khương", "Ngụy",  "Lăng"};
constexpr std::array<const char*, 20> GIVEN{"Phong", "Vũ",    "Long", "Hổ",  "Vân",  "Hùng",  "Kiệt",
                                            "Minh",  "Thanh", "Dũng", "Bảo", "Khải", "Nghĩa", "Tín",
                                            "Trí",   "Đức",   "Lâm",  "Sơn", "Hải",  "Quân"};
constexpr std::array<int, 17> ROBOT_HEROES{28, 12, 23, 24, 30, 15, 29, 26, 31, 19, 20, 17, 32, 27, 34, 33, 18};

// Below this place the robots weaken, down to one low hero at the bottom of the ladder, where a player who has just
// opened the arena starts and must be able to win.
constexpr int WEAKENING_FROM = 3000;
constexpr int BOTTOM_LEVEL = 2;
constexpr int LEVELS_A_HERO = 8;  // a weakened robot fields one hero more for each

// The score that the ladder gives its places: one point less for every two places down.
std::int64_t scoreOfPlace(int place) { return std::max(0, 2600 - place / 2); }

int robotLevel(int first) {
    // The level falls by 12 for each tenfold of the place: 90 at place 1, 66 at place 100, 54 at
    // place 1000. The place must be at least 1 for the logarithm.
    const int level = std::clamp(static_cast<int>(90 - 12 * std::log10(first)), 20, 90);
    // Stays 1 down to WEAKENING_FROM and sinks to 0 at the last place. Squared below, it makes a
    // robot halfway through that stretch keep a quarter of its levels above the bottom one.
    const double up = std::clamp(double(LADDER_PLACES - first) / (LADDER_PLACES - WEAKENING_FROM), 0.0, 1.0);
    // Slowly at first, so that the nearest rival above the bottom can be beaten as well.
    return BOTTOM_LEVEL + static_cast<int>((level - BOTTOM_LEVEL) * up * up);
}

// Everything follows from the starting place, with no chance involved, so the same robot has the
// same key, name, team and power each time it is computed. Changing a formula or the order of a
// list here changes opponents that players have already met.
LadderPlace robotAt(int first) {
    const int level = robotLevel(first);
    // Level 2 fields one hero, level 10 two and level 18 three, up to a full team.
    const int heroes = std::clamp(1 + (level - BOTTOM_LEVEL) / LEVELS_A_HERO, 1, TEAM_SIZE);
    LadderPlace robot{.key = {0, ROBOT_UIN + first},
                      .nick = std::string(FAMILY[first % FAMILY.size()]) + " " + GIVEN[first / 7 % GIVEN.size()],
                      .level = level,
                      .score = scoreOfPlace(first),
                      .avatarIcon = HERO_AVATAR_ICONS + ROBOT_HEROES[first % ROBOT_HEROES.size()],
                      .avatarBorder = DEFAULT_AVATAR_BORDER};
    for (int slot = 0; slot < heroes; ++slot) {
        // Steps of 3 through the 17 heroes do not repeat within a team, as 3 and 17 share no
        // factor. Slot 0 is the hero whose face the avatar shows.
        robot.team.push_back(grownHero(ROBOT_HEROES[(first + slot * 3) % ROBOT_HEROES.size()], level));
    }
    robot.fightPower = teamPower(robot.team);
    return robot;
}

LadderPlace sampleAt(const OtherPlayer& player, int first) {
    return {.key = player.key,
            .nick = player.nick,
            .level = player.level,
            .fightPower = player.fightPower,
            .score = scoreOfPlace(first),
            .avatarIcon = player.avatarIcon,
            .avatarBorder = player.avatarBorder,
            .guildName = player.guildName,
            .team = player.team};
}

// Everyone is known by the place where the ladder first put them.
LadderPlace startingAt(int first) {
    for (const auto& [uin, place] : SAMPLE_PLACES) {
        // Each uin in SAMPLE_PLACES must be known to otherPlayer under group 1, as the result is
        // used without a check.
        if (place == first) return sampleAt(*otherPlayer({1, uin}), first);
    }
    return robotAt(first);
}

// The player's row is built fresh from his current role, looks and line-up. Its rank can be 0, and
// empty slots and heroes he does not own are left out of the team.
LadderPlace playerPlace(Session& s) {
    const Role& role = s.read<Role>();
    LadderPlace place{.rank = bookOf(s).rank,
                      .key = {role.groupId, role.uin},
                      .nick = role.name,
                      .level = role.level,
                      .fightPower = s.data<ReportedPower>().arenaTeam,
                      .score = bookOf(s).score,
                      .avatarIcon = ownLooks(s).icon,
                      .avatarBorder = ownLooks(s).border,
                      .isPlayer = true};
    for (const int card : s.data<LineUps>().others.arenaAttack) {
        if (card == 0 || !isRecruited(s, card)) continue;
        const HeroRow& hero = recruitedHero(s, card);
        place.team.push_back({card, hero.m_iStar, hero.m_iLevel, hero.m_iColor});
    }
    return place;
}

int firstPlaceAt(const ArenaBook& book, int rank) {
    const auto moved = book.moved.find(rank);
    return moved == book.moved.end() ? rank : moved->second;
}

// The rank must be on the ladder, from 1 up. The player is checked first; anyone else is computed
// from his starting place and then given the rank he holds now, while his score stays that of the
// starting place.
LadderPlace placeAt(Session& s, int rank) {
    if (rank == bookOf(s).rank) return playerPlace(s);
    LadderPlace place = startingAt(firstPlaceAt(bookOf(s), rank));
    place.rank = rank;
    return place;
}

OpponentRecord recordOf(const LadderPlace& place) {
    OpponentRecord record{.uin = place.key.uin,
                          .group_id = place.key.groupId,
                          .name = place.nick,
                          .level = place.level,
                          .fight = place.fightPower,
                          .rank = place.rank,
                          .score = place.score,
                          .max_rank = place.rank,
                          .win_times = 40 + place.rank % 60,
                          .failed_times = 10 + place.rank % 25,
                          .m_iAvatarIcon = place.avatarIcon,
                          .m_iAvatarBorder = place.avatarBorder,
                          .m_strGroupName = "S1 Đào Viên",
                          .m_iShowGroupID = 1};
    for (const HeroSummary& hero : place.team) record.team.push_back(fieldedHero(hero));
    return record;
}

// A place so many steps above or below the player's and a little further by chance, of a place, a name and a power
// that none of the rivals drawn before has, though robots far apart share names and robots of one level often field
// teams of one power; none when the ladder has no such place.
std::optional<int> drawRival(Session& s, int steps, int step, const std::vector<int>& drawn) {
    constexpr int MOST_TRIES = 8;
    for (int tries = 0; tries < MOST_TRIES; ++tries) {
        // Chance pushes the rival further away, by up to half a step. For a player at 300 the step
        // is 20, so two steps up lands between 250 and 260.
        const int jitter = s.random().between(0, step / 2);
        const int rank = bookOf(s).rank + steps * step + (steps < 0 ? -jitter : jitter);
        // Ends at once instead of trying again; drawOpponents then goes on to its next candidate,
        // which may lie on the other side.
        if (rank < 1 || rank > LADDER_PLACES) return std::nullopt;
        const LadderPlace place = placeAt(s, rank);
        const auto alike = [&](int other) {
            const LadderPlace drawnPlace = placeAt(s, other);
            return other == rank || drawnPlace.nick == place.nick || drawnPlace.fightPower == place.fightPower;
        };
        // A rival too like one already drawn is rolled again, with a new jitter, for a limited
        // number of tries. With a step of 1 there is no jitter, so each try gives the same place.
        if (std::ranges::none_of(drawn, alike)) return rank;
    }
    return std::nullopt;
}

// The places between rivals: a fifteenth of the player's place, but near the ladder's foot, where the robots grow
// strong quickly, closer, so that a newcomer meets rivals of his own strength as he climbs.
int rivalStep(int own) {
    constexpr int FOOT_STEP = 10, FOOT_WIDENING = 10;
    // At place 300 this gives 20, at place 10 it is raised from 0 to 1. Close to the foot the
    // second term is the smaller: 50 places above the last one the step is 15.
    return std::max(1, std::min(own / 15, FOOT_STEP + (LADDER_PLACES - own) / FOOT_WIDENING));
}

// Three above and two below, a few places apart; near either end of the ladder more on the other side. A newcomer
// without a place meets five at the foot.
std::vector<int> drawOpponents(Session& s) {
    // The order is the preference: the first five steps that yield a rival are used and the later
    // ones are spares. At place 1 all steps upwards fail, leaving 1 to 5 downwards.
    constexpr std::array<int, 12> STEPS{-3, -2, -1, 1, 2, -4, 3, -5, 4, -6, 5, -7};
    constexpr int OFFERED = 5;
    const int own = bookOf(s).rank;
    std::vector<int> ranks;
    if (own == 0) {
        // Evenly spaced places that end with the last one on the ladder; no chance is involved
        // here.
        const int step = rivalStep(LADDER_PLACES);
        for (int place = LADDER_PLACES - (OFFERED - 1) * step; place <= LADDER_PLACES; place += step)
            ranks.push_back(place);
        return ranks;
    }
    const int step = rivalStep(own);
    for (const int steps : STEPS) {
        if (std::ssize(ranks) == OFFERED) break;
        if (const auto rank = drawRival(s, steps, step, ranks)) ranks.push_back(*rank);
    }
    // Rivals were drawn in order of preference, while the list goes out from the best place to the
    // worst.
    std::ranges::sort(ranks);
    return ranks;
}

ChangePvpEnemy::Reply offerOpponents(Session& s) {
    ArenaBook& book = bookOf(s);
    // The list must be stored, as startFight accepts only opponents found in it.
    book.shown = drawOpponents(s);
    ChangePvpEnemy::Reply reply;
    for (const int rank : book.shown) reply.enemies.push_back(recordOf(placeAt(s, rank)));
    return reply;
}

ArenaStanding standingOf(Session& s) {
    const ArenaBook& book = bookOf(s);
    return {.m_myRank = book.rank,
            .m_myScore = book.score,
            .m_currentTimes = book.fightsLeft,
            .m_lastFightTimeStamp = book.lastFightTime,
            .m_maxRank = book.bestRank};
}

bool inRewardEvent(Session& s) {
    const auto period = getAwardActivityTime().find(system_activity_time_pvp);
    if (period == getAwardActivityTime().end()) return false;
    // Both ends of the period belong to the event.
    return timeStampFromStdTime(period->second.start_date) <= s.now() &&
           s.now() <= timeStampFromStdTime(period->second.end_date);
}

// What the client shows, equal items merged.
ItemTriples fightRewards(Session& s, bool base, bool victory) {
    // The base part is granted when a fight starts and the victory part when it is won, which is
    // why the two can be asked for separately. During an event its rewards replace the usual ones
    // and are not added to them.
    ArenaEventRewards offered{{pvp_config_xml_data().baseBonus}, {pvp_config_xml_data().victoryBonus}};
    if (inRewardEvent(s)) offered = pvp_config_xml_activity_data();
    ItemTriples rewards = base ? offered.baseBonus : ItemTriples();
    if (victory) rewards.insert(rewards.end(), offered.victoryBonus.begin(), offered.victoryBonus.end());
    return rewards;
}

void startFight(Session& s, const FightPvp& request) {
    ArenaBook& book = bookOf(s);
    require(book.fightsLeft > 0, PVP_FIGHT_TIME_REACH_MAX);
    // Only a lost fight sets lastFightTime in settleFight, so after a win the next fight can start
    // at once.
    require(s.now() - book.lastFightTime >= pvp_config_xml_data().pvp_challenge_cd_time, PVP_FIGHT_IN_CD);
    const PlayerKey enemy{request.enemy.groupId, request.enemy.uin};
    // The shown places are resolved again here, so the request is matched against whoever holds
    // them now.
    const auto shown = std::ranges::find_if(book.shown, [&](int rank) { return placeAt(s, rank).key == enemy; });
    require(shown != book.shown.end(), TARGET_NOT_FOUND);
    if (request.isSweep) {
        // The request carries the power with its sign reversed.
        const std::int64_t power = -request.power.negated;
        require(s.role().level >= SWEEP_LEVEL, NOT_ENOUGH_TEAM_LEVEL);
        // A sweep is a win without a battle, so it is limited to opponents who stand below the
        // player and have less power. It cannot improve his place, since settleFight only moves
        // him upwards.
        require(book.rank > 0 && book.rank < *shown && power > placeAt(s, *shown).fightPower, PARAMETER_ERROR);
    }
    // A team sent along becomes the stored attack line-up. An empty one leaves the stored line-up
    // as it is, and a sweep does not touch it.
    if (!request.isSweep && request.team != LineUp{}) {
        LineUps& teams = s.data<LineUps>();
        teams.others.arenaAttack = checkedLineUp(s, request.team);
        teams.arenaChosen = true;
    }
    // Reached only after the checks above, so a refused request costs no fight. Starting again
    // before a result arrives replaces the pending fight, and the earlier one stays spent.
    --book.fightsLeft;
    book.fight = PendingFight{*shown, enemy, request.isSweep};
    s.grant(fightRewards(s, true, false));
}

// The player takes the beaten one's place, who takes the player's, or leaves the ladder when the player had none.
void climbTo(ArenaBook& book, int rank) {
    // Example: from 300 the player beats the robot of 281. Place 300 now maps to 281, and his rank
    // is 281. If he then beats 257, place 281 maps to 257, while 300 keeps its entry. The beaten
    // one must be looked up before the entry of his place is erased.
    const int beaten = firstPlaceAt(book, rank);
    book.moved.erase(rank);
    if (book.rank != 0) book.moved[book.rank] = beaten;
    book.rank = rank;
}

void payRecord(Session& s, int rank, std::int64_t diamonds) {
    const auto& mail = arenaTables().rankrecord_xml.data_rankrecord.pvp_rank_record_reward.record_award_mail;
    std::string content = mail.content;
    // Only the first mark is replaced, and a text without one is sent unchanged. The 6 is the
    // length of the mark.
    if (const auto mark = content.find("$rank$"); mark != std::string::npos)
        content.replace(mark, 6, std::to_string(rank));
    sendMail(s, mail.title, content, {{mail.bonus_item_type, mail.bonus_item_id, diamonds}});
}

int scoreGain(const ArenaBook& book, const LadderPlace& enemy) {
    const int most = std::max(1, arenaTables().pvp_config_xml.pvp_config.main.elo_max_score_get);
    // Equal scores bring 15 points, and each 20 points of difference shift that by one: beating
    // someone 200 points ahead is worth 25, if the configured maximum allows it. Against much
    // weaker opponents the gain stops at 5.
    return std::clamp(static_cast<int>(15 + (enemy.score - book.score) / 20), 5, most);
}

ArenaResult::Reply settleFight(Session& s, const ArenaResult& result) {
    ArenaBook& book = bookOf(s);
    require(book.fight.has_value(), FIGHT_LEVEL_NOT_RECORD);
    // Takes the pending fight out of the book while reading it, so one start is settled once; a
    // second result finds nothing and is refused.
    const PendingFight fight = *std::exchange(book.fight, std::nullopt);
    const bool won = result.won || fight.sweep;
    // Must be read before climbTo, after which this place is the player's own.
    const LadderPlace enemy = placeAt(s, fight.rank);
    const int before = book.rank, bestBefore = book.bestRank;
    ArenaResult::Reply reply{.m_iHighestPVPRank = bestBefore};
    if (won) {
        s.grant(fightRewards(s, false, true));
        // The places change only if the win is against a better place, or the player has none, and
        // the same opponent still holds it. The reward, the score and the count of wins do not
        // depend on that.
        if ((before == 0 || fight.rank < before) && enemy.key == fight.enemy) climbTo(book, fight.rank);
        reply.m_iSelfEloDelta = scoreGain(book, enemy);
        ++book.wins;
    } else {
        // The score does not sink below 0: a player with 4 points loses 4 instead of 10.
        reply.m_iSelfEloDelta = -static_cast<int>(std::min<std::int64_t>(LOSS_SCORE, book.score));
        book.lastFightTime = s.now();
        ++book.losses;
    }
    book.score += reply.m_iSelfEloDelta;
    // Compared after climbTo, so the rank is the new one. The diamonds depend on both the old and
    // the new best, which is why bestRank is overwritten last; the reply's highest rank still
    // holds the old best.
    if (won && book.rank < (bestBefore == 0 ? WITHOUT_BEST : bestBefore)) {
        reply.m_iAwardYuanBaoAmount = getPvpRecordDiamonds(bestBefore, book.rank).value_or(0);
        if (reply.m_iAwardYuanBaoAmount > 0) payRecord(s, book.rank, reply.m_iAwardYuanBaoAmount);
        book.bestRank = book.rank;
    }
    book.history.insert(book.history.begin(),
                        {won, true, reply.m_iSelfEloDelta, s.now(), enemy.avatarIcon, enemy.avatarBorder, enemy.nick});
    if (std::ssize(book.history) > HISTORY_KEPT) book.history.resize(HISTORY_KEPT);
    reply.m_iSelfRank = book.rank;
    // Positive when the player climbs: from 300 to 281 is 19. A first place on the ladder counts
    // as no change.
    reply.m_iSelfRankDelta = before == 0 ? 0 : before - book.rank;
    reply.m_iSelfElo = static_cast<int>(book.score);
    reply.evilBrands = s.count(ITEM_BRAND);
    return reply;
}

// His attacks of today and yesterday on places above his, and the defences that players below him fought, newest
// first.
struct PastFight {
    // The rank is the opponent's place, not the player's; ago is in seconds before now.
    int rank;
    bool attacked, won;
    std::int64_t ago;
};

// The stocked veteran's fights about his place, and the sample player's about his, where the robots are as strong
// as he is: he attacked places above his own, and those below attacked him.
constexpr std::array<PastFight, 5> STOCKED_FIGHTS{{{1402, true, true, 40 * 60},
                                                   {1650, false, true, 3 * 3600},  // Bạch Mã Khách
                                                   {1291, true, false, 5 * 3600},
                                                   {1437, true, true, 26 * 3600},
                                                   {1533, false, false, 2 * 86400 + 600}}};
constexpr std::array<PastFight, 5> PLAIN_FIGHTS{{{281, true, true, 40 * 60},
                                                 {318, false, true, 3 * 3600},  // Liễu Như Yên
                                                 {257, true, false, 5 * 3600},
                                                 {288, true, true, 26 * 3600},
                                                 {327, false, false, 2 * 86400 + 600}}};
constexpr int PLAIN_PLACE = 300, PLAIN_BEST = 300;  // he is climbing

// Rank and score must be set before the call, since scoreGain measures against the current score
// and placeAt needs the player's rank. The rows are stored in the order given, so the lists have
// to run from the newest to the oldest. The counts of wins and losses are not touched.
void writeVeteranHistory(Session& s, std::span<const PastFight> fights) {
    ArenaBook& book = bookOf(s);
    book.history.clear();
    for (const PastFight& fight : fights) {
        const LadderPlace enemy = placeAt(s, fight.rank);
        int delta = fight.won ? 0 : -7;  // a defence moves the score little
        if (fight.attacked) delta = fight.won ? scoreGain(book, enemy) : -LOSS_SCORE;
        book.history.push_back(
            {fight.won, fight.attacked, delta, s.now() - fight.ago, enemy.avatarIcon, enemy.avatarBorder, enemy.nick});
    }
}

FightReportRow reportRow(Session& s, int kind, std::int64_t ago, std::string text, ReportResult result,
                         std::vector<std::int64_t> parameters = {}) {
    return {kind, s.now() - ago, std::move(text), result, std::move(parameters)};
}

// A few reports of each kind, so that every list has rows before the player has fought there.
void writeSampleReports(Session& s) {
    std::vector<FightReportRow>& rows = bookOf(s).reports;
    const auto add = [&](FightReportRow row) { rows.push_back(std::move(row)); };
    add(reportRow(s, rankpick_report, 900, "Bạn đã đánh bại <color:#ff1b1b>[Phong Vân]</color> trong trận xếp hạng",
                  ReportResult::Win, {5}));
    add(reportRow(s, rankpick_report, 5400, "Bạn đã thua <color:#ff1b1b>[Thiết Diện Lang]</color> trong trận xếp hạng",
                  ReportResult::Loss, {-5}));
    add(reportRow(s, rankpick_report, 86400, "Bạn đã hòa với <color:#ff1b1b>[Liễu Như Yên]</color>", ReportResult::Draw,
                  {0}));
    add(reportRow(s, fairpvp_report, 3000,
                  "Trong Đấu Trường Công Bằng, bạn đã đánh bại <color:#ff1b1b>[Bạch Mã Khách]</color>",
                  ReportResult::Win));
    add(reportRow(s, fairpvp_report, 9000, "Trong Đấu Trường Công Bằng, bạn đã thua <color:#ff1b1b>[Phong Vân]</color>",
                  ReportResult::Loss));
    add(reportRow(s, E_FIGHT_REPORT_QIYU, 1200,
                  "Bạn gặp <color:#ff1b1b>[Sơn tặc]</color> trên đường thám hiểm và đã đánh đuổi chúng, nhận 2000 Xu",
                  ReportResult::Win));
    add(reportRow(s, E_FIGHT_REPORT_QIYU, 40000,
                  "Thương nhân <color:#ff1b1b>[Lữ Khách]</color> đổi cho bạn một rương nguyên liệu",
                  ReportResult::Win));
    add(reportRow(s, E_FIGHT_REPORT_CANGBAOTU, 2500,
                  "Bạn đào được kho báu ở <color:#ff1b1b>[Kỳ Sơn]</color>, nhận 30 KC", ReportResult::Win));
    add(reportRow(s, entireWar_log_report, 600, "Bạn góp <color:#b8500c>1200</color> điểm công trạng cho quốc gia",
                  ReportResult::Win, {999}));
    add(reportRow(s, entireWar_log_report, 7200, "Quân ta đã chiếm <color:#b8500c>Bình Nguyên</color>",
                  ReportResult::Win, {3}));
    add(reportRow(s, home_log_report, 1500, "<color:#b8500c>Phong Vân</color> đã ghé thăm gia viên của bạn",
                  ReportResult::Win, {1, 1, 200101}));
    add(reportRow(s, home_log_report, 20000, "<color:#b8500c>Bạch Mã Khách</color> đã hái trộm vườn của bạn",
                  ReportResult::Loss, {1, 1, 200103}));
    add(reportRow(s, home_log_report, 30000, "Có quà thăm viếng đang chờ bạn nhận", ReportResult::Win, {2}));
    add(reportRow(s, gvgatkdef_report, 4000,
                  "Bang <color:#ff1b1b>Hổ Báo Doanh</color> tấn công thành của bang ta, quân ta giữ vững",
                  ReportResult::Win, {1}));
    add(reportRow(s, gvgatkdef_report, 11000, "Bang ta đã tấn công <color:#ff1b1b>Hổ Báo Doanh</color>",
                  ReportResult::Loss));
}

// All kinds share one list; the filter keeps its order, so the answer is newest first as well.
GetFightReport::Reply reportsOf(Session& s, const GetFightReport& request) {
    GetFightReport::Reply reply;
    for (const FightReportRow& row : bookOf(s).reports) {
        if (row.kind == request.kind) reply.rows.push_back(row);
    }
    return reply;
}

void startAccount(Session& s) {
    bookOf(s).fightsLeft = pvp_config_xml_data().pvp_daily_challenge_time;
    writeSampleReports(s);
}

void startVeteran(Session& s) {
    ArenaBook& book = bookOf(s);
    book.rank = 1480;
    book.bestRank = 1320;
    // Set before the history is written, whose score changes are computed from it.
    book.score = scoreOfPlace(book.rank);
    book.fightsLeft = 7;
    book.wins = 26;
    book.losses = 9;
    writeVeteranHistory(s, STOCKED_FIGHTS);
}

}  // namespace

std::vector<LadderPlace> arenaLadder(Session& s, int places) {
    std::vector<LadderPlace> ladder;
    // Asking for more places than the ladder has gives the whole ladder. The player appears at his
    // own rank, or not at all while he has none.
    for (int rank = 1; rank <= std::min(places, LADDER_PLACES); ++rank) ladder.push_back(placeAt(s, rank));
    return ladder;
}

int arenaRankOf(Session& s) { return bookOf(s).rank; }
int arenaBestRankOf(Session& s) { return s.read<ArenaBook>().bestRank; }
std::int64_t arenaScoreOf(Session& s) { return s.read<ArenaBook>().score; }
int arenaFightsLeft(Session& s) { return s.read<ArenaBook>().fightsLeft; }
std::int64_t arenaCooldownLeft(Session& s) {
    // Counts down from the last lost fight and is 0 once the wait is over.
    return std::max<std::int64_t>(0, bookOf(s).lastFightTime + pvp_config_xml_data().pvp_challenge_cd_time - s.now());
}

void addFightReport(Session& s, FightReportRow row) {
    std::vector<FightReportRow>& rows = bookOf(s).reports;
    rows.insert(rows.begin(), std::move(row));
    // The limit is shared by all kinds, so many reports of one kind can push out the last ones of
    // another. Removing one row is enough, as one is added at a time.
    if (std::ssize(rows) > REPORTS_KEPT) rows.pop_back();
}

void addArenaAnswers(Server& server) {
    server.onNewRole(startAccount);
    server.onVeteran(startVeteran);
    // Sets rank and score before the history for the same reason as startVeteran. The fights
    // missing from the day's allowance are counted towards the arena task, so the two agree.
    server.onPlainVeteran([](Session& s) {
        ArenaBook& book = bookOf(s);
        book.fightsLeft = VETERANS_FIGHTS_LEFT;
        book.rank = PLAIN_PLACE;
        book.bestRank = PLAIN_BEST;
        book.score = scoreOfPlace(book.rank);
        writeVeteranHistory(s, PLAIN_FIGHTS);
        // He has yet to claim what his arena task gave.
        countVeteransDeed(s, TaskKind::FightArena, 0,
                          pvp_config_xml_data().pvp_daily_challenge_time - VETERANS_FIGHTS_LEFT, false);
    });
    server.onDayChange([](Session& s) { bookOf(s).fightsLeft = pvp_config_xml_data().pvp_daily_challenge_time; });
    server.on<GetSelfPvpInfo>(standingOf);
    server.on<ChangePvpEnemy>(offerOpponents);
    server.on<FightPvp>(startFight);
    server.on<ArenaResult>(settleFight);
    server.on<GetPvpFightHistory>([](Session& s) { return PVPHistoryRsp{bookOf(s).history}; });
    server.on<GetFightReport>(reportsOf);
    // The purchase is answered elsewhere; this runs after it and copies the resulting number into
    // the book, where startFight looks. The cooldown below is handled the same way.
    server.after<RefreshPvpFightTimes>([](Session& s, const RefreshPvpFightTimes&, RefreshPvpFightTimes::Reply& reply) {
        bookOf(s).fightsLeft = reply.fightsLeft;
    });
    server.after<RefreshPvpFightCD>([](Session& s, const RefreshPvpFightCD&, RefreshPvpFightCD::Reply& reply) {
        bookOf(s).lastFightTime = reply.lastFightTime;
    });
}

}  // namespace localserver
