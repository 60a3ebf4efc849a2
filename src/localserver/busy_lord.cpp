/*
 * Runs the event on the one BusyLordAccount of the session. Dispatching spends huoyue and yields
 * score, silver and exp; exp raises the level, which improves later dispatches, opens level
 * rewards and gives free task changes, while silver buys the goods. startLord fills the account,
 * newDay renews the tasks, and tellAll brings the store up to date at login and starts the timer
 * that restocks it. A restock is due when periodOf differs between the last stocking and now.
 */
#include <algorithm>
#include <optional>

#include "base/server_time.h"
#include "localserver/busy_lord.h"
#include "localserver/heroes.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "protocol/busy_lord.h"
#include "protocol/refresh_token.h"
#include "protocol/user_info.h"
#include "tables/activity/festival_events.h"
#include "tables/avatars.h"
#include "tables/heroes.h"

// The busy lord: four tasks a day, done at once by dispatching heroes for score, official silver and residence exp;
// a store of eight goods renewed at its four hours; residence level rewards; a ranking against the sample world.
// Each change is pushed before the reply that caused it.
namespace localserver {
namespace {

constexpr int TASKS = 4, GOODS = 8;
constexpr int DAILY_HUOYUE = 100;
constexpr int OFFICIAL_SILVER_ID = 8091;
constexpr int RANKED_PLAYERS = 20;
constexpr int DIAMOND_ID = 1004;
// The two zeros make an undiscounted price likelier than either discount.
constexpr std::array DISCOUNTS{0, 0, 5, 8};  // tenths of the price; 0 for none

BusyLordAccount& lordOf(Session& s) { return s.data<BusyLordAccount>(); }
const BusyLordEvent& event() { return busyLordEvent(); }

// Shuffling the ids and keeping the first few gives distinct tasks. The old ones are dropped,
// finished or not.
void dealTasks(Session& s) {
    std::vector<int> ids;
    for (const auto& [id, task] : event().event_pool) ids.push_back(id);
    s.random().shuffle(ids);
    // The minimum matters with a small pool: growing the list would add ids of 0, which the lookup
    // below would not find.
    ids.resize(std::min<std::size_t>(ids.size(), TASKS));
    auto& tasks = lordOf(s).tasks;
    tasks.clear();
    for (const int id : ids) {
        const BusyTask& task = event().event_pool.at(id);
        tasks.push_back({.m_iTaskID = id, .m_iStar = s.random().between(task.pinzhi_min, task.pinzhi_max)});
    }
}

// The goods come from the rewards of the residence levels, priced in official silver.
void stockMarket(Session& s) {
    std::vector<ItemTriple> goods;
    for (const BusyLevelReward& reward : event().level_reward) {
        for (const ItemTriple& item : reward.rewards) {
            // Silver is the store's currency, so it is not put up for sale. An item rewarded at
            // several levels enters the list once for each.
            if (item.id != OFFICIAL_SILVER_ID) goods.push_back(item);
        }
    }
    s.random().shuffle(goods);
    goods.resize(std::min<std::size_t>(goods.size(), GOODS));
    auto& market = lordOf(s).market;
    market.clear();
    for (const ItemTriple& item : goods) {
        const int discount = s.random().pick(DISCOUNTS);
        // The base price runs from 30 to 120 in tens, so taking tenths leaves no remainder. A draw
        // of 7 costs 70, or 35 at discount 5; discount 0 counts as the full ten tenths.
        const int price = 10 * s.random().between(3, 12) * (discount == 0 ? 10 : discount) / 10;
        market.push_back({item, {ITEM_EXCHANGE, OFFICIAL_SILVER_ID, price}, true, discount});
    }
    // Every restock sets this time, a paid one too, and periodOf is later applied to it.
    lordOf(s).base.m_iMarketLastRefreshTime = s.now();
}

// The day's part between two refresh hours.
int periodOf(Timestamp time) {
    const DateTime date = timestampToServerDateTime(time);
    const std::vector<int>& hours = event().data.desc.refreshHours;
    const auto passed = std::ranges::count_if(hours, [&](int hour) { return date.hour >= hour; });
    // With hours 9, 12, 18 and 21, 13:00 on yday 40 gives 402. The factor 10 keeps days apart for
    // up to nine hours. Midnight starts a new period as well, from 404 to 410, so a login before
    // the first hour also finds new goods.
    return date.yday * 10 + static_cast<int>(passed);
}

void tellTasks(Session& s) { s.push<IbusyTaskNotice>({{lordOf(s).tasks}}); }
void tellBase(Session& s) { s.push<IbusyBaseInfoNotice>({lordOf(s).base}); }
void tellMarket(Session& s) { s.push<BusyMarketDataNotice>({{lordOf(s).market}}); }

// From `time` to the next of the store's refresh hours, in server time; none without hours.
std::optional<double> secondsToRestock(Timestamp time) {
    const std::vector<int>& hours = event().data.desc.refreshHours;
    if (hours.empty()) return std::nullopt;
    const DateTime date = timestampToServerDateTime(time);
    const int into = date.hour * SECONDS_PER_HOUR + date.min * 60 + date.sec;
    for (const int hour : hours) {
        // Strictly greater, so that exactly at a refresh hour the next one is taken and the timer
        // is not set to zero seconds. At 13:00 with 18 next, this is 64800 - 46800 = 18000. The
        // hours must be in ascending order.
        if (hour * SECONDS_PER_HOUR > into) return hour * SECONDS_PER_HOUR - into;
    }
    // Past the last hour the wait runs to tomorrow's first: from 22:00 to 9:00 it is 32400 + 86400
    // - 79200 = 39600 seconds.
    return hours.front() * SECONDS_PER_HOUR + SECONDS_PER_DAY - into;
}

// The goods are renewed at each refresh hour while the player is in the game, as the store's badge then tells.
void restockAtTheNextHour(Session& s) {
    const auto seconds = secondsToRestock(s.now());
    if (!seconds) return;
    s.later(*seconds, [](Session& later) {
        // Checked again when the timer fires, because the goods may have been renewed in this
        // period already.
        if (periodOf(lordOf(later).base.m_iMarketLastRefreshTime) != periodOf(later.now())) {
            stockMarket(later);
            tellMarket(later);
        }
        // Each timer fires once and sets its successor here; without this call the restocking
        // would end after one hour.
        restockAtTheNextHour(later);
    });
}

void tellAll(Session& s) {
    BusyLordAccount& lord = lordOf(s);
    // Comes before the push, so that the login notice carries the goods of the current period.
    if (periodOf(lord.base.m_iMarketLastRefreshTime) != periodOf(s.now())) stockMarket(s);
    s.push<IbusyInfoNotice>({lord.base, {lord.market}, lord.taken, {lord.tasks}});
    restockAtTheNextHour(s);
}

void startLord(Session& s) {
    // Resets the account to its defaults first, so what follows does not depend on earlier
    // contents.
    lordOf(s) = {};
    lordOf(s).base.m_iHuoyue = lordOf(s).base.m_iTodayHuoyue = DAILY_HUOYUE;
    dealTasks(s);
    stockMarket(s);
}

// The veteran is some way up: level 12 with the reward of level 5 still waiting behind that of level 10 taken, and one
// task done.
void makeVeteranLord(Session& s) {
    BusyLordAccount& lord = lordOf(s);
    lord.base.m_iLevel = 12;
    lord.base.m_iExp = 40;
    lord.base.m_iScore = 1260;
    lord.taken = {10};
    if (!lord.tasks.empty()) lord.tasks.front().m_bFinished = true;
    s.grant({ITEM_EXCHANGE, OFFICIAL_SILVER_ID, 485});
    s.grant({ITEM_EXCHANGE, REFRESH_TOKEN_ID, 3});
}

// A player in the game is told of the new tasks and points; one who logs in later hears of them at the login.
void newDay(Session& s) {
    BusyLordAccount& lord = lordOf(s);
    // Unused points carry over: 30 left become 130. The change count starts again, and with it the
    // price of changing tasks.
    lord.base.m_iHuoyue += DAILY_HUOYUE;
    lord.base.m_iTodayHuoyue = DAILY_HUOYUE;
    lord.base.m_iChangeTaskCount = 0;
    dealTasks(s);
    s.later(0, [](Session& later) {
        tellTasks(later);
        tellBase(later);
    });
}

// Levels count from 1. Index 0 and those beyond the table give no bonus.
int percentOf(const std::vector<int>& levels, int index) {
    return index >= 1 && index <= std::ssize(levels) ? levels[index - 1] : 0;
}

// The manning part, the wanted personalities and the residence level, as the dispatch popup shows them.
int taskRate(Session& s, const BusyTask& task, const std::vector<int>& team) {
    std::vector<int> personalities, residence;
    for (const auto& bonus : event().charactor_add) personalities.push_back(bonus.add_percent);
    for (const auto& bonus : event().level_add) residence.push_back(bonus.add_percent);
    // The three parts are added, so the rate can pass 100. Two heroes of three wanted give 200 / 3
    // = 66; one wanted personality at 10 and a level bonus of 5 make 81.
    int rate = task.hero_num == 0 ? 0 : static_cast<int>(team.size()) * 100 / task.hero_num;
    for (const int cardId : team) {
        for (const CharacterSlot& slot : recruitedHero(s, cardId).m_aCharacter) {
            // The test for 0 keeps an empty slot from matching a task that leaves one of its
            // personalities at 0.
            const bool wanted = slot.id != 0 && (slot.id == task.charactor_1 || slot.id == task.charactor_2);
            if (wanted) rate += percentOf(personalities, slot.color);
        }
    }
    return rate + percentOf(residence, lordOf(s).base.m_iLevel);
}

// Reads the card without checking that it exists; dispatch tests isRecruited before calling.
bool suits(int cardId, BusyHeroNeed need) {
    const auto card = card_xml_data(cardId);
    switch (need) {
        case BusyHeroNeed::Any: return true;
        case BusyHeroNeed::Attack: return card->card_type == HERO_KIND_ATTACK;
        case BusyHeroNeed::Defence: return card->card_type == HERO_KIND_DEFENCE;
        case BusyHeroNeed::Support: return card->card_type == HERO_KIND_SUPPORT;
        case BusyHeroNeed::Male: return card->sexual == HERO_MALE;
        case BusyHeroNeed::Female: return card->sexual == HERO_FEMALE;
    }
    return false;
}

void gainExp(Session& s, std::int64_t exp) {
    BusyLordStanding& base = lordOf(s).base;
    base.m_iExp += exp;
    const auto& levels = event().level_exp;
    // Each row holds the exp for one level, not a running sum, and one gain may cross several. At
    // level 1 with 270 exp and rows of 100 and 150, the lord reaches level 3 with 20 left. On the
    // last level exp just piles up.
    while (base.m_iLevel < std::ssize(levels) && base.m_iExp >= levels[base.m_iLevel - 1].exp) {
        base.m_iExp -= levels[base.m_iLevel - 1].exp;
        ++base.m_iLevel;
        ++lordOf(s).freeChanges;
    }
}

IbusyPaiqian::Reply dispatch(Session& s, const IbusyPaiqian& request) {
    BusyLordAccount& lord = lordOf(s);
    // newID is the task's position in today's list, counted from 1, not its m_iTaskID.
    require(request.newID >= 1 && request.newID <= std::ssize(lord.tasks), PARAMETER_ERROR);
    BusyLordTaskState& row = lord.tasks[request.newID - 1];
    require(!row.m_bFinished, ALREADY_DONE);
    const BusyTask& task = event().event_pool.at(row.m_iTaskID);
    std::vector<int> team;
    for (const int cardId : request.team) {
        // A 0 is an empty place in the team. The same hero may not fill two places, but nothing
        // marks him as busy, so he can go on the next task too.
        if (cardId == 0) continue;
        require(isRecruited(s, cardId) && std::ranges::find(team, cardId) == team.end(), PARAMETER_ERROR);
        require(suits(cardId, task.need_1), PARAMETER_ERROR);
        team.push_back(cardId);
    }
    require(!team.empty() && std::ssize(team) <= task.hero_num, PARAMETER_ERROR);
    const BusyTaskGrade& grade = event().pinzhi_pool.at(row.m_iStar);
    require(lord.base.m_iHuoyue >= grade.huoyue, CONDITION_NOT_MET);
    // Worked out before gainExp, so a level gained by this task helps from the next one on.
    const int rate = taskRate(s, task, team);
    // The rate scales silver and score, rounded down: 30 at rate 81 gives 24. Exp is granted in
    // full.
    const ItemTriple silver{ITEM_EXCHANGE, OFFICIAL_SILVER_ID, grade.item_num * rate / 100};
    const std::int64_t score = grade.score * rate / 100;
    lord.base.m_iHuoyue -= grade.huoyue;
    lord.base.m_iScore += score;
    row.m_bFinished = true;
    gainExp(s, grade.exp);
    s.grant(silver);
    tellTasks(s);
    tellBase(s);
    return {score, grade.exp, silver};
}

void changeTasks(Session& s, bool free) {
    BusyLordAccount& lord = lordOf(s);
    if (free) {
        require(lord.freeChanges > 0, CONDITION_NOT_MET);
        --lord.freeChanges;
    } else {
        // The price goes by the number of the change: the first of the day asks for cost 1. Free
        // changes do not raise that number.
        s.pay({ITEM_DIAMOND, DIAMOND_ID, eventCost(event().change_cost, lord.base.m_iChangeTaskCount + 1)});
        ++lord.base.m_iChangeTaskCount;
    }
    dealTasks(s);
    tellTasks(s);
    tellBase(s);
}

IbusyGetLevelReward::Reply claimLevel(Session& s, const IbusyGetLevelReward& request) {
    BusyLordAccount& lord = lordOf(s);
    // Looked up by residence level rather than by position, and levels may be claimed in any order
    // once reached.
    const auto reward = std::ranges::find(event().level_reward, request.level, &BusyLevelReward::level);
    require(reward != event().level_reward.end(), PARAMETER_ERROR);
    require(std::ranges::find(lord.taken, request.level) == lord.taken.end(), REWARD_ALREADY_TAKEN);
    require(lord.base.m_iLevel >= request.level, CONDITION_NOT_MET);
    lord.taken.push_back(request.level);
    s.grant(reward->rewards);
    s.push<IbusyLevelRewardInfoNotice>({lord.taken});
    return {reward->rewards};
}

IbusyMarketBuy::Reply buy(Session& s, const IbusyMarketBuy& request) {
    auto& market = lordOf(s).market;
    require(request.position >= 1 && request.position <= std::ssize(market), PARAMETER_ERROR);
    BusyLordGoods& row = market[request.position - 1];
    require(row.m_bCanBuy, SOLD_OUT);
    s.pay(row.m_stConsume);
    s.grant(row.m_stCommodity);
    // Sold goods stay in the list, marked, so the positions of the others do not shift.
    row.m_bCanBuy = false;
    tellMarket(s);
    return {{}, row.m_stCommodity, row.m_stConsume};
}

void refreshMarket(Session& s) {
    const auto& costs = event().data.costs;
    // Without a listed cost the refresh is free. stockMarket stamps the time, so the timer leaves
    // these goods alone until the next period.
    if (!costs.empty()) s.pay(costs.front().item);
    ++lordOf(s).base.m_iMarketRefreshTimes;
    stockMarket(s);
    tellMarket(s);
}

// The sample world's players hold scores around the player's.
IbusyGetScoreRankList::Reply ranking(Session& s) {
    const std::int64_t own = lordOf(s).base.m_iScore;
    std::vector<BusyRankRow> rows;
    const auto& players = otherPlayers();
    for (int i = 0; i < std::min<int>(RANKED_PLAYERS, std::ssize(players)); ++i) {
        const OtherPlayer& player = players[i];
        rows.push_back({.nickname = player.nick,
                        .avatarIcon = player.avatarIcon,
                        .avatarBorder = player.avatarBorder,
                        .score = 3000 - 140 * i});
    }
    rows.push_back({.nickname = s.role().name,
                    .avatarIcon = DEFAULT_AVATAR_ICON,
                    .avatarBorder = DEFAULT_AVATAR_BORDER,
                    .score = own});
    // Highest first. The player's row was added last and the sort is stable, so he stands below
    // others with an equal score.
    std::ranges::stable_sort(rows, std::greater{}, &BusyRankRow::score);
    int selfRank = 0;
    for (int rank = 1; BusyRankRow & row : rows) {
        row.rank = rank;
        // The rows carry no mark for the player, so his is recognised by name and score together.
        if (row.nickname == s.role().name && row.score == own) selfRank = rank;
        ++rank;
    }
    // Without any score he is told rank 0, though his row stays in the list with its place.
    if (own == 0) selfRank = 0;
    return {selfRank, rows, own};
}

}  // namespace

void addBusyLordAnswers(Server& server) {
    server.onNewRole(startLord);
    server.onVeteran(makeVeteranLord);
    server.onDayChange(newDay);
    // Sends the event's state once the user info has been answered, which is also when the restock
    // timer starts.
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) { tellAll(s); });
    server.on<IbusyPaiqian>(dispatch);
    server.on<IbusyChangeTaskFree>(
        [](Session& s, const IbusyChangeTaskFree& request) { changeTasks(s, request.free); });
    server.on<IbusyGetLevelReward>(claimLevel);
    server.on<IbusyMarketBuy>(buy);
    server.on<IbusyRefreshMarket>(refreshMarket);
    server.on<IbusyGetScoreRankList>(ranking);
}

}  // namespace localserver
