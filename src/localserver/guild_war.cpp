/*
 * Keeps one war per session in WarFront and answers the requests that read it, start and finish a
 * fight, or repair a stronghold. The handlers reach the war through front, which first settles a
 * finished war and draws up a new one when the guild has none. A fight takes two requests:
 * startFight checks the conditions and records the target and difficulty, and fightResult later
 * takes the army points and books the star. Army points grow with time, but only when regain is
 * called, so the handlers that show or check them call it first.
 */
#include <fmt/format.h>

#include <algorithm>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "localserver/fight_power.h"
#include "localserver/guild.h"
#include "localserver/merge.h"
#include "localserver/other_players.h"
#include "localserver/pvp_ladder.h"
#include "localserver/role.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "localserver/team_power.h"
#include "protocol/buy_resource.h"
#include "protocol/fight.h"
#include "protocol/guild.h"
#include "protocol/login_follow_ups.h"
#include "tables/activity/server_age.h"
#include "tables/guild.h"

// The guild war of the player's guild against "Hổ Báo Doanh" of another server. Each member defends a stronghold of
// the own side; the enemy's thirty defenders are drawn up here, and some strongholds of both sides have fallen already.
namespace localserver {
namespace {

constexpr int ENEMY_GROUP = 7;
constexpr int ENEMY_STRONGHOLDS = 30;
constexpr int DIFFICULTIES = 5;
constexpr const char* ENEMY_GUILD = "Hổ Báo Doanh";
constexpr const char* ENEMY_SERVER = "Trường An";
constexpr const char* OWN_SERVER = "Lạc Dương";
// The last number is the amount, so a won fight gives 60 and a repair 40 of the same item.
constexpr ItemTriple FIGHT_REWARD{ITEM_GUILD_COIN, 1019, 60};
constexpr ItemTriple REPAIR_REWARD{ITEM_GUILD_COIN, 1019, 40};
// enemySide reads both this list and ENEMY_FACES at each index below ENEMY_STRONGHOLDS, so both
// need at least 30 entries. The static_assert below only proves that the two are equally long;
// raising ENEMY_STRONGHOLDS means extending both.
constexpr std::array ENEMY_NAMES{"Hạ Hầu Bá",   "Văn Sính", "Trương Cáp", "Từ Hoảng",  "Nhạc Tiến", "Lý Điển",
                                 "Vu Cấm",      "Tào Nhân", "Tào Hồng",   "Điển Vi",   "Hứa Chử",   "Bàng Đức",
                                 "Trương Liêu", "Mãn Sủng", "Quách Hoài", "Đặng Ngải", "Chung Hội", "Tư Mã Sư",
                                 "Tư Mã Chiêu", "Giả Hủ",   "Tuân Úc",    "Tuân Du",   "Trình Dục", "Lưu Diệp",
                                 "Tưởng Tế",    "Hoa Hâm",  "Vương Lãng", "Trần Quần", "Tào Chân",  "Tào Hưu"};
// The hero card whose face each wears: his own where the game has him, else a general of his side's.
constexpr std::array ENEMY_FACES{33, 16, 34, 27, 18, 13, 17, 68, 32, 36, 38, 70, 50, 14, 49,
                                 77, 74, 44, 42, 64, 43, 51, 71, 39, 47, 46, 19, 20, 42, 68};
static_assert(ENEMY_FACES.size() == ENEMY_NAMES.size());
constexpr int HERO_FACES = 10'000;  // an avatar id past it is a hero card's face

// One defended place on either side of the war. It is saved with the session, so its name, level
// and power stay as they were when the war was drawn up, even if the defender grows later.
struct Stronghold {
    PlayerKey defender;
    std::string name;
    std::int64_t power = 0;
    int type = 1;
    int post = 3;
    int avatar = 10001, border = 20001;
    int level = 1;
    std::string bits = "000000";        // flag i, from the right, is difficulty i; the rightmost means nothing
    std::vector<std::string> breakers;  // empty, or five names
    FIELDS(defender, name, power, type, post, avatar, border, level, bits, breakers)
};

// The saved state of the war. A guildId of 0 means that no war is drawn up. A difficulty other
// than 0 means that a battle against attacked has started and its result is still awaited, which
// also holds back the settlement. lastAddTime is the moment up to which army points have been
// credited, not the time of the last look.
struct WarFront {
    static constexpr const char* savedAs = "guild_war";
    std::int64_t guildId = 0;  // of the guild whose war this is
    int armyPoints = 0;
    std::int64_t lastAddTime = 0, canFightTime = 0;
    int ownStars = 0, enemyStars = 0;
    std::vector<Stronghold> own, enemy;
    PlayerKey attacked;
    int difficulty = 0;
    std::int64_t week = -1;  // of the server's calendar, once its window has opened
    FIELDS(guildId, armyPoints, lastAddTime, canFightTime, ownStars, enemyStars, own, enemy, attacked, difficulty, week)
};

// Takes a position counted from 1, not an index: positions 1 to 3 give type 3, 4 to 10 give type
// 2, and 11 onwards give type 1. Callers with an index pass i + 1.
int typeOf(int position) {
    if (position <= 3) return 3;
    return position <= 10 ? 2 : 1;
}

// Needs a difficulty from 1 to DIFFICULTIES, as it is used unchecked as an index. The resize turns
// an empty list into five empty names and leaves a full one alone. Breaking difficulty 2 of a
// fresh stronghold sets flag 2 and fills breakers[1]. Stars are not touched, so the caller must
// count them.
void breakDifficulty(Stronghold& held, int difficulty, const std::string& by) {
    setBitMapStatusByIndex(held.bits, difficulty);
    held.breakers.resize(DIFFICULTIES);
    held.breakers[difficulty - 1] = by;
}

// A defender's heroes, grown to the defender's level.
std::vector<HeroSummary> teamOf(const PlayerKey& defender, int level) {
    // The team follows from the key and level alone, so it need not be saved: the enemy team sent
    // at the start of a fight is built from the same inputs as the one whose power enemySide
    // stored. Card ids fall between 11 and 34. For uin 500001 the remainder by 24 is 9, so slot 0
    // gets card 20, slot 1 card 25 and slot 2 card 30. Steps of 5 share no factor with 24, so
    // cards repeat only after 24 slots.
    std::vector<HeroSummary> team;
    for (int slot = 0; slot < TEAM_SIZE; ++slot) {
        team.push_back(grownHero(static_cast<int>(11 + (defender.uin + slot * 5) % 24), level));
    }
    return team;
}

std::vector<Stronghold> enemySide() {
    std::vector<Stronghold> side;
    // Levels fall from 82 for the first name to 53 for the thirtieth, and the borders cycle
    // through ten ids from 20001 to 20010.
    for (int i = 0; i < ENEMY_STRONGHOLDS; ++i) {
        const PlayerKey defender{ENEMY_GROUP, 500'001 + i};
        side.push_back({.defender = defender,
                        .name = ENEMY_NAMES[i],
                        .power = teamPower(teamOf(defender, 82 - i)),
                        .avatar = HERO_FACES + ENEMY_FACES[i],
                        .border = 20001 + i % 10,
                        .level = 82 - i});
    }
    // The strongest hold the first strongholds.
    std::ranges::stable_sort(side, std::greater(), &Stronghold::power);
    // Type and post depend on the place after sorting, so this loop must follow the sort. The
    // first defender gets post 1, the next two post 2 and the others post 3.
    for (int i = 0; i < std::ssize(side); ++i) {
        Stronghold& held = side[i];
        held.type = typeOf(i + 1);
        held.post = i == 0 ? 1 : i < 3 ? 2 : 3;
        // Indices 1, 5, 9 and so on start with difficulty 1 broken, and 1, 9, 17 and 25 with
        // difficulty 2 as well. An index that meets the second test also meets the first, so
        // difficulty 2 is not broken here without difficulty 1.
        if (i % 4 == 1) breakDifficulty(held, 1, "Phong Vân");
        if (i % 8 == 1) breakDifficulty(held, 2, "Tuyết Liên");
    }
    return side;
}

// Draws up one stronghold for each guild member, strongest first, so the size of this side follows
// the guild and may differ from the enemy's thirty.
std::vector<Stronghold> ownSide(Session& s) {
    std::vector<Stronghold> side;
    for (const GuildMate& mate : guildHall(s).guild.members) {
        const GuildMemberRow member = memberRecord(s, mate);
        const auto player = otherPlayer(mate.key);
        // A member whom otherPlayer does not find gets the battle team power reported in this
        // session, raised to at least 1.
        Stronghold held{
            .defender = mate.key,
            .name = member.player.m_strNick,
            .power = player ? player->fightPower : std::max<std::int64_t>(s.data<ReportedPower>().battleTeam, 1),
            .post = mate.post,
            .avatar = member.player.m_iAvatarID,
            .border = member.player.m_iAvatarBorder,
            .level = member.player.m_iLevel};
        side.push_back(std::move(held));
    }
    std::ranges::stable_sort(side, std::greater(), &Stronghold::power);
    for (int i = 0; i < std::ssize(side); ++i) side[i].type = typeOf(i + 1);
    // The third stronghold starts with two difficulties broken, matching the two enemy stars that
    // front sets. A guild of one or two members has no third stronghold, hence the size check.
    if (side.size() > 2) {
        breakDifficulty(side[2], 1, "Trương Liêu");
        breakDifficulty(side[2], 2, "Hứa Chử");
    }
    return side;
}

// Tells whether the current day lies in the bonus days that belong to the server's latest merge. A
// merge count beyond the table uses the last entry: with three entries, a fifth merge reads the
// third. A server with no merge time has no bonus period.
bool inBonusPeriod(Session& s) {
    const MergeStanding merge = mergeStandingOf(s);
    const auto series = atPosition(mergeSeries(), std::min<int>(merge.count, std::ssize(mergeSeries())));
    // The merge time has to be set before inDays is asked.
    RoleCalendar calendar = calendarOf(s);
    calendar.mergeTime = merge.time;
    return merge.time != 0 && series && calendar.inDays(series->info).isInside();
}

bool warWindowOpen(Session& s) { return static_cast<bool>(guildWarWindowAt(timestampToServerDateTime(s.now()))); }

// Once the window of its week has closed, a war is settled by its stars at the player's next look: its reward comes by
// mail, and the next window draws up a new war. A battle under way is reported first.
void settleClosedWar(Session& s, WarFront& war) {
    // A war drawn up while the window is closed has week -1 and cannot be over yet. The first look
    // during an open window stamps it with that week; from then on it is over when the window is
    // closed or the week has changed.
    const bool open = warWindowOpen(s);
    if (open && war.week < 0) war.week = serverWeek(s);
    const bool over = war.week >= 0 && (!open || war.week != serverWeek(s));
    // While a battle is pending the war stays as it is, so fightResult can still find the
    // stronghold and count its star before the awards are chosen.
    if (!over || war.difficulty != 0) return;
    // The bonus period chooses the table of awards, and the stars choose the row within it: 9
    // against 4 wins, 4 against 9 loses, and equal stars are a draw.
    const GuildWarAwards& awards = get_gvg_atk_def_reward(inBonusPeriod(s));
    const GuildWarAward& award = war.ownStars > war.enemyStars   ? awards.win
                                 : war.ownStars < war.enemyStars ? awards.lose
                                                                 : awards.draw;
    mailWhenIn(s, "Bang Chiến",
               fmt::format("Bang Chiến với {} đã kết thúc: phe ta {} sao, phe địch {} sao. {}.", ENEMY_GUILD,
                           war.ownStars, war.enemyStars, award.tiptitle),
               award.rewards);
    // Clearing the record sets guildId back to 0, which makes front draw up a new war for the
    // guild. The mail must be written first, as it reads the stars and the award.
    war = {};
}

// Returns the session's own record, not a copy. Settlement comes first, so a finished war is paid
// even if the player has since left the guild. Without a guild the record is returned as it
// stands. If the guild has changed, an unfinished war is replaced without a reward. A call may
// rebuild both sides, so references to strongholds taken before it must not be used after it.
WarFront& front(Session& s) {
    WarFront& war = s.data<WarFront>();
    const OwnGuild& guild = guildHall(s).guild;
    if (war.guildId != 0) settleClosedWar(s, war);
    if (guild.id == 0 || war.guildId == guild.id) return war;
    war = {.guildId = guild.id,
           .armyPoints = get_gvg_atk_def_info().init_army_point,
           .lastAddTime = s.now(),
           .ownStars = 7,
           .enemyStars = 2,
           .own = ownSide(s),
           .enemy = enemySide(),
           .week = warWindowOpen(s) ? serverWeek(s) : -1};
    return war;
}

bool takesPart(Session& s) {
    return guildHall(s).guild.id != 0 && guildHall(s).guild.level >= get_gvg_atk_def_info().fight_guild_level;
}

// Credits the army points earned since lastAddTime, up to the maximum.
void regain(Session& s) {
    WarFront& war = front(s);
    const GuildWarSettings& settings = get_gvg_atk_def_info();
    // At the maximum the clock is left alone, so lastAddTime may lie far in the past; repair
    // restarts it before spending from a full store. The check on the interval also keeps the
    // division below from dividing by zero.
    if (war.armyPoints >= settings.max_army_point || settings.army_point_interval <= 0) return;
    const std::int64_t gained = (s.now() - war.lastAddTime) / settings.army_point_interval;
    war.armyPoints = static_cast<int>(std::min<std::int64_t>(settings.max_army_point, war.armyPoints + gained));
    // Only whole intervals are moved past, so the rest counts towards the next point. With an
    // interval of 600 and 1500 elapsed, 2 points are gained, the clock moves on by 1200 and 300
    // stay in hand.
    war.lastAddTime += gained * settings.army_point_interval;
}

// The server name follows from the group id alone: ENEMY_GROUP gives the enemy's server, any other
// group the player's own. The team is added only for the start of a fight, and the overview of the
// war goes without it.
OpponentRecord defenderOf(const Stronghold& held, bool withTeam) {
    OpponentRecord record{.uin = held.defender.uin,
                          .group_id = held.defender.groupId,
                          .name = held.name,
                          .level = held.level,
                          .fight = held.power,
                          .m_iAvatarIcon = held.avatar,
                          .m_iAvatarBorder = held.border,
                          .m_strGroupName = held.defender.groupId == ENEMY_GROUP ? ENEMY_SERVER : OWN_SERVER,
                          .m_iShowGroupID = held.defender.groupId,
                          .guildPost = held.post};
    if (!withTeam) return record;
    for (const HeroSummary& hero : teamOf(held.defender, held.level)) record.team.push_back(fieldedHero(hero));
    return record;
}

StrongholdRow rowOf(const Stronghold& held) { return {held.type, held.bits, defenderOf(held, false), held.breakers}; }

// A player who takes no part gets an empty state, and no war is drawn up for him by this request.
// regain runs before the fields are copied so that points and clock agree. A cooldown that has run
// out is sent as 0.
GuildWarState warState(Session& s) {
    if (!takesPart(s)) return {};
    regain(s);
    const WarFront& war = front(s);
    GuildWarState state{war.armyPoints,
                        war.lastAddTime,
                        war.canFightTime > s.now() ? war.canFightTime : 0,
                        war.ownStars,
                        {},
                        ENEMY_GROUP,
                        ENEMY_SERVER,
                        5'002,
                        ENEMY_GUILD,
                        war.enemyStars,
                        {}};
    for (const Stronghold& held : war.own) state.m_stSelfAreaVec.push_back(rowOf(held));
    for (const Stronghold& held : war.enemy) state.m_stDstAreaVec.push_back(rowOf(held));
    return state;
}

// Hands out a reference into the given side, so changes to it change the war itself. It stays
// valid only until that side is rebuilt or cleared. An unknown key fails with TARGET_NOT_FOUND.
Stronghold& strongholdOf(std::vector<Stronghold>& side, std::int64_t uid, int groupId) {
    const auto held = findFirst(side, [&](const Stronghold& h) { return h.defender == PlayerKey{groupId, uid}; });
    require(static_cast<bool>(held), TARGET_NOT_FOUND);
    return *held;
}

// The gate shared by startFight and repair. fightResult does not pass through it, so a battle
// begun in time can still be reported after the window has closed.
void requireOpenWar(Session& s) {
    require(takesPart(s) && ownMemberRow(s).canFightWar, NO_PERMISSION);
    // Outside its window a war is settled or not yet begun: nothing fought then may count.
    require(warWindowOpen(s), ACTIVITY_NOT_OPEN);
    const WarFront& war = front(s);
    // The limit is 30 times 5, so 150 stars on either side end the advance for both fights and
    // repairs.
    const int allStars = ENEMY_STRONGHOLDS * DIFFICULTIES;
    require(war.ownStars < allStars && war.enemyStars < allStars, GUILD_WAR_ADVANCE_END);
}

// Nothing is charged here: army points are only checked, and fightResult takes them if the battle
// is won. The difficulty must be checked before the flag is read, since it serves as the index
// into bits.
FightAttackDefense::Reply startFight(Session& s, const FightAttackDefense& request) {
    requireOpenWar(s);
    regain(s);
    WarFront& war = front(s);
    require(war.canFightTime <= s.now(), TIMES_USED_UP);
    require(war.armyPoints >= get_gvg_atk_def_info().fight_cost_army_point, NOT_ENOUGH_FUNCTIONAL_ITEM);
    require(request.difficulty >= 1 && request.difficulty <= DIFFICULTIES, TARGET_NOT_FOUND);
    const Stronghold& held = strongholdOf(war.enemy, request.uid, request.groupId);
    require(!isBitSet(held.bits, request.difficulty), ALREADY_DONE);
    // These two fields are the only link between this request and its result. From here until the
    // result arrives settleClosedWar leaves the war alone.
    war.attacked = held.defender;
    war.difficulty = request.difficulty;
    return {defenderOf(held, true)};
}

// A line of the war's log, for a fight or a repair of the player's.
void logWar(Session& s, std::string text, bool won) {
    addFightReport(s, {.kind = gvgatkdef_report,
                       .time = s.now(),
                       .text = std::move(text),
                       .result = won ? ReportResult::Win : ReportResult::Loss});
}

std::string marked(const std::string& name) { return "<color:#ff1b1b>" + name + "</color>"; }

// The battle's result, as this server answers it.
struct AttackDefenseResultAnswer : PvpResult {
    // The request has the fields of PvpResult; the command and reply type given here let it be
    // registered with its own handler.
    static constexpr Command command = FIGHT_ATTACK_DEFENSE_RESULT;
    using Reply = AttackDefenseOutcome::Reply;
};

// The target and difficulty come from the war's record, and the request is only asked whether the
// battle was won.
AttackDefenseOutcome::Reply fightResult(Session& s, const AttackDefenseResultAnswer& request) {
    requireGuild(s);
    WarFront& war = front(s);
    require(war.difficulty != 0, FIGHT_LEVEL_NOT_RECORD);
    Stronghold& held = strongholdOf(war.enemy, war.attacked.uin, war.attacked.groupId);
    // Clearing the difficulty lets each start be answered by one result; a repeated report fails
    // the check above. It also lifts the hold on settlement, so front must not be called again
    // below: it could clear the war and leave held dangling.
    const int difficulty = std::exchange(war.difficulty, 0);
    AttackDefenseOutcome::Reply reply{.won = request.won, .defender = {held.defender.uin, held.defender.groupId}};
    logWar(s,
           s.role().name + (request.won ? " đã công phá " : " đã tấn công nhưng thất bại trước ") + marked(held.name) +
               " (độ khó " + std::to_string(difficulty) + ")",
           request.won);
    if (!request.won) {
        // A defeat costs no army points, only a waiting time before the next start.
        war.canFightTime = s.now() + get_gvg_atk_def_info().fight_fail_cd;
        return reply;
    }
    const int cost = get_gvg_atk_def_info().fight_cost_army_point;
    war.armyPoints -= cost;
    breakDifficulty(held, difficulty, s.role().name);
    ++war.ownStars;
    GuildMate& own = ownMemberRow(s);
    ++own.strongholdsBroken;
    own.ordersSpent += cost;
    reply.rewards = {FIGHT_REWARD};
    s.grant(reply.rewards);
    return reply;
}

// Undoes one broken difficulty of an own stronghold, the highest first, and takes one star from
// the enemy.
RepairAttackDefense::Reply repair(Session& s, const RepairAttackDefense& request) {
    requireOpenWar(s);
    regain(s);
    WarFront& war = front(s);
    const int cost = get_gvg_atk_def_info().repair_cost_army_point;
    require(war.armyPoints >= cost, NOT_ENOUGH_FUNCTIONAL_ITEM);
    Stronghold& held = strongholdOf(war.own, request.uid, request.groupId);
    // Searches downwards from 5. With bits "000110" difficulties 1 and 2 are broken, so 2 is
    // repaired and "000010" remains. Reaching 0 means that nothing is broken.
    int broken = DIFFICULTIES;
    while (broken > 0 && !isBitSet(held.bits, broken)) --broken;
    require(broken > 0, ALREADY_DONE);
    setBitMapStatusByIndex(held.bits, broken, false);
    held.breakers.resize(DIFFICULTIES);
    held.breakers[broken - 1].clear();
    // Once no name is left the list becomes empty again, as it is for a stronghold that was never
    // broken.
    if (std::ranges::all_of(held.breakers, &std::string::empty)) held.breakers.clear();
    // regain does not move the clock while the store is full. Without this restart, the time spent
    // at the maximum would be credited at the next regain and refund the cost at once. The test
    // must come before the points are taken.
    if (war.armyPoints >= get_gvg_atk_def_info().max_army_point) war.lastAddTime = s.now();
    war.armyPoints -= cost;
    war.enemyStars = std::max(war.enemyStars - 1, 0);
    GuildMate& own = ownMemberRow(s);
    ++own.strongholdsRepaired;
    own.ordersSpent += cost;
    s.grant(REPAIR_REWARD);
    logWar(s, s.role().name + " đã sửa thành của " + marked(held.name), true);
    return {request.uid,     request.groupId, {},           {}, held.bits, war.armyPoints,
            war.lastAddTime, {REPAIR_REWARD}, held.breakers};
}

// The sample veteran has spent the orders of two fights today, each of which broke a difficulty, and so stands in
// the war's contribution ranking.
void spendVeteransOrders(Session& s) {
    constexpr int FIGHTS = 2;
    if (!takesPart(s)) return;
    const GuildWarSettings& settings = get_gvg_atk_def_info();
    WarFront& war = front(s);
    // Only the points, the clock and the member's tallies are set; stars and strongholds stay as
    // front drew them up.
    war.armyPoints = std::max(0, settings.max_army_point - FIGHTS * settings.fight_cost_army_point);
    war.lastAddTime = s.now();
    GuildMate& own = ownMemberRow(s);
    own.ordersSpent = FIGHTS * settings.fight_cost_army_point;
    own.strongholdsBroken = FIGHTS;
}

}  // namespace

void addGuildWarAnswers(Server& server) {
    server.onPlainVeteran(spendVeteransOrders);
    server.on<GetAttackDefenseInfo>(warState);
    server.on<FightAttackDefense>(startFight);
    server.on<AttackDefenseResultAnswer>(fightResult);
    server.on<RepairAttackDefense>(repair);
    // Lifting the fight cooldown also clears the war's waiting time, so startFight passes its time
    // check again.
    server.after<RemoveFightFailCD>([](Session& s, const RemoveFightFailCD&, EmptyReply&) {
        if (guildHall(s).guild.id != 0) front(s).canFightTime = 0;
    });
}

}  // namespace localserver
