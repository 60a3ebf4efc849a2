#include <fmt/format.h>

#include <array>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "localserver/fights.h"
#include "localserver/guild.h"
#include "localserver/server.h"
#include "protocol/guild.h"
#include "protocol/login_follow_ups.h"
#include "protocol/mode_starts.h"
#include "tables/guild.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"

// The guild's tasks and its boss. The other members finish tasks and hit the boss too: each of the player's tasks
// counts one more completion of theirs, and each of the player's fights a blow of theirs.
namespace localserver {
namespace {

constexpr std::int64_t BOSS_HP = 3'000'000;
constexpr std::int64_t MATES_BLOW = 180'000;
constexpr int QUICK_TASK_DIAMONDS_PER_MINUTE = 1;
constexpr int FIRST_COMPLETIONS = 96;

// The battle's result, as this server answers it.
struct GuildBossResultAnswer : GuildBossResult {
    using Reply = GuildBossOutcome::Reply;
};

GuildTasks& tasks(Session& s) { return guildHall(s).tasks; }

// New lines for every slot, each with a subject and a grade; the guild's subject of the day pays double.
void renewLines(Session& s) {
    GuildTasks& board = tasks(s);
    const GuildTaskRules& rules = getguildtaskdata();
    board.lines.clear();
    for (int line = 1; line <= rules.desc.task_line_count; ++line) {
        board.lines.push_back({.m_iTaskLine = line,
                               .m_iTaskID = s.random().between(1, static_cast<int>(rules.subject.size())),
                               .m_iTaskColor = s.random().between(1, static_cast<int>(rules.color.size()))});
    }
    board.lastRefresh = s.now();
}

// The lines are renewed once their hour is over, so that the board's clock always points ahead.
GuildTaskBoard taskBoard(Session& s) {
    requireGuild(s);
    GuildTasks& board = tasks(s);
    if (board.lastRefresh + getguildtaskdata().desc.refresh_interval <= s.now()) renewLines(s);
    if (board.guildCompletions == 0) board.guildCompletions = FIRST_COMPLETIONS;
    return {board.subject,       board.guildCompletions, board.completionAwardTaken,
            board.acceptedToday, board.lastRefresh,      board.lines};
}

GuildTaskRow& taskAt(Session& s, int line) {
    const auto task = atPosition(tasks(s).lines, line);
    require(static_cast<bool>(task), TARGET_NOT_FOUND);
    return *task;
}

const GuildTaskGrade& gradeOf(const GuildTaskRow& task) {
    const auto grade = lookup(getguildtaskdata().color, task.m_iTaskColor);
    require(static_cast<bool>(grade), TARGET_NOT_FOUND);
    return *grade;
}

void acceptTask(Session& s, const AcceptGuildTask& request) {
    taskBoard(s);
    GuildTaskRow& task = taskAt(s, request.line);
    require(task.m_iTaskStatus == GuildTaskStatus::Offered, ALREADY_DONE);
    require(tasks(s).acceptedToday < getguildtaskdata().desc.accept_task_count, TIMES_USED_UP);
    task.m_iTaskStatus = GuildTaskStatus::Accepted;
    task.m_iCompleteTime = s.now() + gradeOf(task).complete_time;
    ++tasks(s).acceptedToday;
}

void countCompletion(Session& s) {
    GuildTasks& board = tasks(s);
    const int target = getguildtaskdata().desc.member_award_complete_count;
    board.guildCompletions += 2;  // the player's and a mate's
    if (board.completionAwardTaken == 0 && board.guildCompletions >= target && board.guildCompletions - 2 < target)
        s.push<NotifyGuildTaskNumReward>();
}

AwardGuildTask::Reply awardTask(Session& s, const AwardGuildTask& request) {
    requireGuild(s);
    GuildTaskRow& task = taskAt(s, request.line);
    require(task.m_iTaskStatus == GuildTaskStatus::Accepted, TARGET_NOT_FOUND);
    const std::int64_t left = task.m_iCompleteTime - s.now();
    if (left > 0) {
        require(request.quick, TARGET_NOT_FOUND);
        s.pay({ITEM_DIAMOND, 0, (left + 59) / 60 * QUICK_TASK_DIAMONDS_PER_MINUTE});
    }
    const GuildTaskGrade& grade = gradeOf(task);
    const int factor = task.m_iTaskID == tasks(s).subject ? 2 : 1;
    const ItemTriple reward{ITEM_GUILD_COIN, 1019, grade.guild_coin * factor};
    task.m_iTaskStatus = GuildTaskStatus::Rewarded;
    s.grant(reward);
    contribute(s, grade.guild_exp * factor);
    gainGuildExp(s, grade.guild_exp * factor);
    countCompletion(s);
    return {request.line, {}, {}, {}, reward};
}

AwardGuildCompleteTask::Reply awardCompletions(Session& s) {
    taskBoard(s);
    GuildTasks& board = tasks(s);
    require(board.completionAwardTaken == 0, ALREADY_DONE);
    require(board.guildCompletions >= getguildtaskdata().desc.member_award_complete_count, CONDITION_NOT_MET);
    ItemTriples rewards;
    for (const auto& row : getguildtaskdata().member_award) rewards.push_back(row.award);
    s.grant(rewards);
    board.completionAwardTaken = 1;
    return {{}, {}, rewards};
}

void refreshTasks(Session& s) {
    requireGuild(s);
    s.pay(getguildtaskdata().refresh.at(0).cost);
    renewLines(s);
}

int bossCount() { return static_cast<int>(getguildbossdata().size()); }

std::vector<std::int64_t>& lostHp(Session& s) {
    auto& lost = guildHall(s).bossLostHp;
    lost.resize(bossCount());
    return lost;
}

int currentBoss(Session& s) {
    const auto& lost = lostHp(s);
    for (int boss = 1; boss <= bossCount(); ++boss)
        if (lost[boss - 1] < BOSS_HP) return boss;
    return bossCount() + 1;
}

GuildBossBoard bossBoard(Session& s) {
    requireGuild(s);
    GuildBossBoard board{guildHall(s).bossFightsToday, guildHall(s).bossBoxesTaken, {}, guildHall(s).weeklyBoxes};
    const auto& lost = lostHp(s);
    for (int boss = 1; boss <= bossCount(); ++boss)
        board.m_astGuildCopyInfo.push_back(
            {boss, std::min(lost[boss - 1], BOSS_HP), lost[boss - 1] >= BOSS_HP, BOSS_HP});
    return board;
}

FightGuildCopy::Reply fightBoss(Session& s, const FightGuildCopy& request) {
    requireGuild(s);
    require(guildHall(s).guild.level >= 3, NO_PERMISSION);
    require(request.boss == currentBoss(s), TARGET_NOT_FOUND);
    require(guildHall(s).bossFightsToday < getguilddata().info.daily_copy_count, TIMES_USED_UP);
    guildHall(s).fightingBoss = request.boss;
    const auto stage = get_guildboss_level_data(chapter_guild_boss_type * LEVEL_IDS_PER_MODE + request.boss);
    return {lostHp(s)[request.boss - 1], stage ? rollDrops(s, *stage) : ItemTriples{}, BOSS_HP};
}

GuildBossOutcome::Reply bossResult(Session& s, const GuildBossResultAnswer& request) {
    requireGuild(s);
    GuildHall& own = guildHall(s);
    // Only the fight that was started ends, once; no blow counts for more than the boss has.
    require(request.boss >= 1 && request.boss <= bossCount() && request.boss == own.fightingBoss && request.damage >= 0,
            FIGHT_LEVEL_NOT_RECORD);
    own.fightingBoss = 0;
    ++own.bossFightsToday;
    const std::int64_t damage = std::min(request.damage, BOSS_HP);
    std::int64_t& lost = lostHp(s)[request.boss - 1];
    const bool wasAlive = lost < BOSS_HP;
    lost += damage + MATES_BLOW;
    if (wasAlive && lost >= BOSS_HP) s.push<NotifyGuildBossKilled>();
    ownMemberRow(s).bossDamage += damage;
    const GuildSettings& settings = getguilddata().info;
    s.grant({ITEM_GUILD_COIN, 1019, settings.copy_get_coin});
    gainGuildExp(s, settings.copy_get_exp);
    const auto stage = get_guildboss_level_data(chapter_guild_boss_type * LEVEL_IDS_PER_MODE + request.boss);
    const std::int64_t gold = stage ? stage->monster_gold : 0;
    s.grant({ITEM_GOLD, 0, gold});
    const GrowthAfterFight growth = grantFightExp(s, teamAt(s, 0), stage ? stage->bonus_exp : 0);
    return {gold, growth.level, growth.exp, {}, {}, request.drops, growth.heroList};
}

GetGuildCopyBonus::Reply bossBox(Session& s, const GetGuildCopyBonus& request) {
    requireGuild(s);
    GuildHall& own = guildHall(s);
    const auto row = atPosition(getguildbossdata(), request.boss);
    require(row && lostHp(s)[request.boss - 1] >= BOSS_HP, TARGET_NOT_FOUND);
    require(((own.bossBoxesTaken >> request.boss) & 1) == 0, ALREADY_DONE);
    ItemTriples rewards;
    for (const ItemTriple& item : ((own.weeklyBoxes >> request.boss) & 1) ? row->weeklyBox : row->firstClearBox)
        if (item.id != 0 || item.type != 0) rewards.push_back(item);
    s.grant(rewards);
    own.bossBoxesTaken |= std::int64_t{1} << request.boss;
    return {request.boss, own.bossBoxesTaken, rewards};
}

// The week's damage ranking pays the player's place by mail; the mates' blows stand for the next week's as well.
void payDamageRanking(Session& s) {
    GuildMate& player = ownMemberRow(s);
    if (player.bossDamage == 0) return;
    const auto& members = guildHall(s).guild.members;
    const auto place =
        1 + std::ranges::count_if(members, [&](const GuildMate& m) { return m.bossDamage > player.bossDamage; });
    player.bossDamage = 0;
    const auto award = lookup(getguilddata().copy_award, static_cast<int>(place));
    if (!award) return;
    ItemTriples rewards;
    for (const ItemTriple& item : award->awards) {
        if (item.type == 0) break;
        rewards.push_back(item);
    }
    mailWhenIn(s, "Boss Bang", fmt::format("Tuần này bạn đứng hạng {} sát thương Boss Bang.", place), rewards);
}

// The bosses stand again every week; the box of a boss passed before is the weekly box from then on.
void renewBossesWeekly(Session& s) {
    GuildHall& own = guildHall(s);
    const std::int64_t week = serverWeek(s);
    if (own.bossWeek == week) return;
    own.bossWeek = week;
    if (own.guild.id != 0) payDamageRanking(s);
    auto& lost = lostHp(s);
    for (int boss = 1; boss <= bossCount(); ++boss)
        if (lost[boss - 1] >= BOSS_HP) own.weeklyBoxes |= std::int64_t{1} << boss;
    std::ranges::fill(lost, 0);
    own.bossBoxesTaken = 0;
}

// The sample veteran has fought the bosses as often as he may today, which ranks him among his mates by the damage
// dealt, taken the first boss's box, and accepted a task of each line, one after the other over the last minutes,
// which are still under way: each has run a share of its grade's time, so that the quickest grade is not yet done.
void doVeteransGuildDay(Session& s) {
    constexpr std::array<double, 4> SHARE_RUN{0.3, 0.6, 0.7, 0.1};
    constexpr std::int64_t VETERAN_BOSS_DAMAGE = 47'800;
    GuildHall& own = guildHall(s);
    own.bossFightsToday = getguilddata().info.daily_copy_count;
    ownMemberRow(s).bossDamage = VETERAN_BOSS_DAMAGE;
    own.bossBoxesTaken |= std::int64_t{1} << 1;
    taskBoard(s);
    for (int line = 1; line <= std::ssize(tasks(s).lines); ++line) {
        if (tasks(s).acceptedToday >= getguildtaskdata().desc.accept_task_count) continue;
        acceptTask(s, {line});
        GuildTaskRow& task = taskAt(s, line);
        const double share = SHARE_RUN[static_cast<std::size_t>(line - 1) % SHARE_RUN.size()];
        task.m_iCompleteTime -= static_cast<std::int64_t>(share * gradeOf(task).complete_time);
    }
}

}  // namespace

std::int64_t serverWeek(Session& s) {
    constexpr std::int64_t SECONDS_PER_WEEK = 7 * SECONDS_PER_DAY;
    constexpr std::int64_t FIRST_MONDAY = 4 * SECONDS_PER_DAY;  // of the clock's count, which starts on a Thursday
    return (s.now() + g_server_time_zone - FIRST_MONDAY) / SECONDS_PER_WEEK;
}

void addGuildTaskAnswers(Server& server) {
    server.onPlainVeteran(doVeteransGuildDay);
    server.on<GetGuildTaskInfo>(taskBoard);
    server.on<AcceptGuildTask>(acceptTask);
    server.on<AwardGuildTask>(awardTask);
    server.on<AwardGuildCompleteTask>(awardCompletions);
    server.on<RefreshGuildTask>(refreshTasks);
}

void addGuildBossAnswers(Server& server) {
    server.onDayChange(renewBossesWeekly);
    server.onVeteran([](Session& s) {
        guildHall(s).bossWeek = serverWeek(s);
        // The first boss fell last week, so its box is the weekly one.
        lostHp(s)[0] = BOSS_HP;
        lostHp(s)[1] = BOSS_HP / 3;
        guildHall(s).weeklyBoxes = 0b10;
    });
    server.on<GetGuildCopyInfo>(bossBoard);
    server.on<FightGuildCopy>(fightBoss);
    server.on<GuildBossResultAnswer>(bossResult);
    server.on<GetGuildCopyBonus>(bossBox);
}

}  // namespace localserver
