/*
 * Runs a campaign that lasts a week over a numbered map of cities, with its progress saved in
 * CampaignState. Handlers reach that state through campaignOf, which starts a fresh campaign when
 * the week has changed. Fights, sweeps and quiz answers cost an action point, which regain gives
 * back with time; wins occupy cities, which unlocks the cities behind them and their awards.
 * Contribution earned on the way is an ordinary currency: it buys military ranks and decides the
 * player's place on the board.
 */
#include "protocol/entire_war.h"
#include "localserver/entire_war.h"

#include "base/bitmap.h"
#include "base/server_time.h"
#include "localserver/fights.h"
#include "localserver/heroes.h"
#include "localserver/login.h"
#include "localserver/other_players.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "protocol/buy_resource.h"
#include "protocol/fight.h"
#include "protocol/login_follow_ups.h"
#include "protocol/mode_starts.h"
#include "protocol/user_info.h"
#include "tables/entire_war.h"
#include "tables/small_features.h"
#include "tables/stages.h"

// The server-wide campaign of one week: its cities, markets, vaults, questions, the contribution board and the ranks.
namespace localserver {
namespace {

// Has to stay above 0, since campaignOf takes a war level of 0 for a campaign that was not
// started.
constexpr int WORLD_LEVEL = 10;
// Must match the number of prizes that vaultOf lays out, because dig relies on it to know that a
// slot is still free.
constexpr int VAULT_SLOTS = 6;
constexpr std::int64_t BOSS_HP_PER_POWER = 4;
constexpr int WAR_GOD_WORSHIPS = 318;
constexpr int VETERANS_POINTS_SPENT = 3;
constexpr ItemTriple WORSHIP_GIFT = {ITEM_GOLD, 0, 50000};
constexpr int MARKET_COIN = 8060;
constexpr int GOLD_CARD_DAYS = 9999, SILVER_CARD_DAYS = 120, MONTH_CARD_DAYS = 30;

struct CampaignState {
    static constexpr const char* savedAs = "entire_war";
    std::int64_t week = 0;  // the day number of the Monday that began it
    CampaignInfoRecord info;
    std::map<int, CampaignWarRow> levels;  // by war id
    LineUp team{};
    std::map<int, std::vector<MarketRow>> markets;
    std::map<int, std::vector<EntireWarTreasure>> vaults;
    std::map<int, int> questions;  // the question shown, by war id
    int militaryRank = 0;
    // Set by startFight and cleared by settleFight; 0 when no fight is open.
    int fighting = 0;  // the war whose fight was started and not yet reported
    int worships = WAR_GOD_WORSHIPS;
    FIELDS(week, info, levels, team, markets, vaults, questions, militaryRank, fighting, worships)
};

std::int64_t campaignWeekOf(Timestamp time) {
    // Monday (wday 2) gives 0, Saturday (7) gives 5 and Sunday (1) gives 6, so Sunday still
    // belongs to the week begun six days earlier.
    const int sinceMonday = (timestampToServerDateTime(time).wday + 5) % 7;  // wday 1 is Sunday
    return serverDayNumber(time) - sinceMonday;
}

// A new week's campaign starts from its first city; the rank and the worships stay.
void startWeek(CampaignState& war, Session& s) {
    // The right side is built in full before the assignment, so it can still read the old team,
    // rank and worships. Whatever is not named falls back to its default: wins, markets, vaults,
    // questions and an open fight are gone.
    war = {
        .week = campaignWeekOf(s.now()), .team = war.team, .militaryRank = war.militaryRank, .worships = war.worships};
    war.info = {.m_iActionCoin = getEntireWarData().info.init_action_coin,
                .m_iAddActionTime = s.now(),
                .m_iWarLevel = WORLD_LEVEL,
                .m_strAwardBitmap = "0"};
}

CampaignState& campaignOf(Session& s) {
    CampaignState& war = s.data<CampaignState>();
    // startWeek also sets the week, so after it neither of the two tests below applies.
    if (war.info.m_iWarLevel == 0) startWeek(war, s);
    // An account saved before weeks were kept goes on with the week it is in.
    if (war.week == 0) war.week = campaignWeekOf(s.now());
    if (war.week != campaignWeekOf(s.now())) startWeek(war, s);
    return war;
}

const WarCity& cityOf(int warId) {
    const auto city = atPosition(getEntireWarData().war, warId);
    require(static_cast<bool>(city), PARAMETER_ERROR);
    return *city;
}

CampaignWarRow& levelOf(Session& s, int warId) {
    // Called for its check alone: an unknown id is refused before the next line could create a row
    // for it.
    cityOf(warId);
    // The row is created on first use. The reference survives the adding of other rows, but not a
    // startWeek, which replaces the whole map.
    CampaignWarRow& level = campaignOf(s).levels[warId];
    level.m_iWarID = warId;
    return level;
}

int needOf(Session& s, int warId) {
    const auto rows = lookup(getEntireWarData().win_count_type, cityOf(warId).win_count_type);
    if (!rows) return 0;
    // Takes the row with the highest level not above the player's war level. With rows for 1, 8
    // and 15 and a war level of 10, upper_bound finds 15 and the step back gives 8. A war level
    // below the first row needs 0 wins.
    const auto above = rows->upper_bound(campaignOf(s).info.m_iWarLevel);
    return above == rows->begin() ? 0 : std::prev(above)->second.count;
}

bool isOccupied(Session& s, int warId) {
    const int need = needOf(s, warId);
    // A city that needs no wins never counts as occupied, though isUnlocked lets the player pass
    // it.
    return need > 0 && levelOf(s, warId).m_iWinCount >= need;
}

bool isUnlocked(Session& s, int warId) {
    const int before = cityOf(warId).pre_id;
    // The city before must have its wins, unless it needs none; a pre_id of 0 marks a city that is
    // open from the start.
    return before == 0 || needOf(s, before) == 0 || levelOf(s, before).m_iWinCount >= needOf(s, before);
}

// Points come back one an interval, up to the cap.
void regain(Session& s) {
    CampaignInfoRecord& info = campaignOf(s).info;
    const EntireWarSettings& settings = getEntireWarData().info;
    // Points above the cap, from awards or purchases, are left as they are. The clock moves along
    // meanwhile, so time spent full earns nothing later.
    if (info.m_iActionCoin >= settings.max_action_coin) {
        info.m_iAddActionTime = s.now();
        return;
    }
    // Whole intervals only. If an interval were 600 seconds, 1,500 seconds would give 2 points and
    // move the clock by 1,200, leaving 300 towards the next point.
    const std::int64_t gained = (s.now() - info.m_iAddActionTime) / settings.action_coin_interval;
    info.m_iActionCoin =
        static_cast<int>(std::min<std::int64_t>(settings.max_action_coin, info.m_iActionCoin + gained));
    info.m_iAddActionTime += gained * settings.action_coin_interval;
}

void spendPoint(Session& s) {
    regain(s);
    CampaignInfoRecord& info = campaignOf(s).info;
    require(info.m_iActionCoin > 0, NOT_ENOUGH_PHYPOWER);
    // regain may just have filled the points and left part of an interval on the clock. Restarting
    // it here makes the next point take a full interval from this spending.
    if (info.m_iActionCoin == getEntireWarData().info.max_action_coin) info.m_iAddActionTime = s.now();
    --info.m_iActionCoin;
}

CampaignInfoRecord infoOf(Session& s) {
    regain(s);
    // A copy: the contribution is filled in from the wallet and ended buffs are dropped for the
    // reply only, while the saved record keeps its list.
    CampaignInfoRecord info = campaignOf(s).info;
    info.contribution = s.count(ITEM_WAR_CONTRIBUTION);
    std::erase_if(info.m_stBuffVec, [&](const EntireWarBuff& buff) { return buff.endTime <= s.now(); });
    return info;
}

EntireWarState tellCampaign(Session& s) {
    EntireWarState state{.info = infoOf(s), .team = campaignOf(s).team};
    // levelOf creates missing rows, so the client gets one for each city, in order of id,
    // untouched ones included.
    for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId) state.levels.push_back(levelOf(s, warId));
    return state;
}

// These kinds have a pool of hit points that is worn down over several fights; at the others each
// reported fight is a win.
bool isBossKind(WarCityKind kind) {
    return kind == WarCityKind::City || kind == WarCityKind::Arsenal || kind == WarCityKind::Granary ||
           kind == WarCityKind::Palace;
}

FightEntireWarStart::Reply startFight(Session& s, const FightEntireWarStart& fight) {
    const WarCity& city = cityOf(fight.warId);
    // Tested before a point is spent. A level_min of 0 marks a city that has no fight.
    require(isUnlocked(s, fight.warId) && city.level_min != 0, PARAMETER_ERROR);
    // The point goes at the start, so a fight that is never reported has cost it too.
    spendPoint(s);
    CampaignState& war = campaignOf(s);
    CampaignWarRow& level = levelOf(s, fight.warId);
    // The pool is set once, at the first fight, and keeps its size afterwards: a city of power
    // 5,000 gets 20,000.
    if (isBossKind(city.level_type) && level.m_ulBossTotalHp == 0)
        level.m_ulBossTotalHp = city.power * BOSS_HP_PER_POWER;
    war.team = fight.team;
    // A new start replaces one that was not reported, whose result is then refused.
    war.fighting = fight.warId;
    return {fight.warId, city.level_min, level.m_ulBossHurtHp, level.m_ulBossTotalHp, fight.team};
}

void grantContribution(Session& s, int warId) {
    s.grant(ItemTriple{ITEM_WAR_CONTRIBUTION, 0, cityOf(warId).bonus_contribution});
}

EntireWarResult::Reply settleFight(Session& s, const EntireWarResult& result) {
    CampaignState& war = campaignOf(s);
    require(war.fighting != 0 && war.fighting == result.warId, FIGHT_LEVEL_MISMATCH);
    // Cleared at once, so one start can be settled only once.
    war.fighting = 0;
    const WarCity& city = cityOf(result.warId);
    CampaignWarRow& level = levelOf(s, result.warId);
    if (isBossKind(city.level_type)) {
        // Damage below 0 counts as 0 and the sum stops at the total: 15,000 of 20,000 plus 8,000
        // gives 20,000, which is a win.
        level.m_ulBossHurtHp =
            std::min(level.m_ulBossTotalHp, level.m_ulBossHurtHp + std::max<std::int64_t>(result.damage, 0));
        if (level.m_ulBossHurtHp >= level.m_ulBossTotalHp) ++level.m_iWinCount;
    } else {
        ++level.m_iWinCount;
    }
    grantContribution(s, result.warId);
    // A Pass has no stage looked up. Without a stage, the heroes of the team saved at the start
    // are granted 0 experience.
    const auto stage = city.level_type == WarCityKind::Pass ? nullptr : level_xml_data(city.level_min);
    EntireWarResult::Reply reply{.drops = {{ITEM_WAR_CONTRIBUTION, 0, city.bonus_contribution}}};
    reply.growth = grantFightExp(s, war.team, stage ? stage->bonus_exp : 0);
    return reply;
}

GetEntireWarMapAward::Reply takeCityAward(Session& s, const GetEntireWarMapAward& request) {
    const WarCity& city = cityOf(request.warId);
    CampaignWarRow& level = levelOf(s, request.warId);
    require(isOccupied(s, request.warId), PARAMETER_ERROR);
    require(!level.m_bIsAward, REWARD_ALREADY_TAKEN);
    level.m_bIsAward = true;
    GetEntireWarMapAward::Reply reply{.warId = request.warId, .rewards = city.rewards};
    s.grant(city.rewards);
    CampaignInfoRecord& info = campaignOf(s).info;
    if (city.bonus_action_coin != 0) {
        // Settles the points due so far before the bonus is added. The bonus may exceed the cap:
        // if that were 20, 19 points and a bonus of 5 would make 24.
        regain(s);
        info.m_iActionCoin += city.bonus_action_coin;
        reply.extra = city.bonus_action_coin;
    }
    if (city.bonus_buff_type != 0) {
        info.m_stBuffVec.push_back(
            {city.bonus_buff_type, static_cast<double>(city.bonus_buff_percentage), s.now() + city.bonus_buff_time});
    }
    // Read last, so that the reply already holds the points and the buff given above.
    reply.info = infoOf(s);
    reply.level = level;
    return reply;
}

SweepEntireWarCreeps::Reply sweepCamp(Session& s, const SweepEntireWarCreeps& request) {
    // A sweep adds no win to the city, so it can be repeated as long as there are points.
    require(cityOf(request.warId).level_type == WarCityKind::SweepPoint && isUnlocked(s, request.warId),
            PARAMETER_ERROR);
    spendPoint(s);
    grantContribution(s, request.warId);
    SweepEntireWarCreeps::Reply reply;
    reply.info.actionPoints = campaignOf(s).info.m_iActionCoin;
    return reply;
}

// A market's goods: each once, for market coins or diamonds.
std::vector<MarketRow> marketGoods(int warId) {
    // The gold grows with the city's number: city 3 offers 130,000.
    return {{{ITEM_GOLD, 0, 100000 + 10000 * warId}, {ITEM_EXCHANGE, MARKET_COIN, 80}, true, 0},
            {{ITEM_ENERGY, 0, 60}, {ITEM_EXCHANGE, MARKET_COIN, 120}, true, 8},
            {{ITEM_AWAKE_STONE, 0, 50}, {ITEM_EXCHANGE, MARKET_COIN, 150}, true, 0},
            {{ITEM_JADE_SEAL, 0, 5}, {ITEM_DIAMOND, 0, 100}, true, 5},
            {{ITEM_SWEEP_TOKEN, 0, 20}, {ITEM_EXCHANGE, MARKET_COIN, 60}, true, 10}};
}

std::vector<MarketRow>& marketOf(Session& s, int warId) {
    require(cityOf(warId).level_type == WarCityKind::Market && isUnlocked(s, warId), PARAMETER_ERROR);
    // The goods are laid out at the first visit; later visits find the same rows with their sold
    // marks, until a new week clears the markets.
    auto [row, added] = campaignOf(s).markets.try_emplace(warId);
    if (added) row->second = marketGoods(warId);
    return row->second;
}

BuyEntireWarMarket::Reply buyGoods(Session& s, const BuyEntireWarMarket& request) {
    const auto goods = atPosition(marketOf(s, request.warId), request.row);
    require(goods && goods->m_bCanBuy, PARAMETER_ERROR);
    s.pay(goods->m_stConsume);
    s.grant(goods->m_stItem);
    // Marks the row in the saved market, so it is sold once in a week.
    goods->m_bCanBuy = false;
    return {request.warId, request.row, goods->m_stItem, goods->m_stConsume};
}

std::vector<EntireWarTreasure>& vaultOf(Session& s, int warId) {
    require(cityOf(warId).level_type == WarCityKind::Treasury && isUnlocked(s, warId), PARAMETER_ERROR);
    auto [vault, added] = campaignOf(s).vaults.try_emplace(warId);
    if (added) {
        // The order here is the order of the slots, and the diamonds grow with the city's number:
        // city 4 holds 200. Like the markets, a vault is filled once and keeps its marks for the
        // week.
        const ItemTriples prizes = {{ITEM_DIAMOND, 0, 50 * warId}, {ITEM_GOLD, 0, 200000},
                                    {ITEM_AWAKE_STONE, 0, 80},     {ITEM_EXCHANGE, MARKET_COIN, 200},
                                    {ITEM_JADE_SEAL, 0, 3},        {ITEM_ENERGY, 0, 120}};
        for (const ItemTriple& prize : prizes) vault->second.push_back({prize, false});
    }
    return vault->second;
}

// The member pointer picks the card whose opening time is read. An opening time of 0 means no
// card, and the second at which the days are over no longer counts.
bool cardRuns(Session& s, Timestamp PayLedger::*opened, int days) {
    const Timestamp start = s.data<PayLedger>().*opened;
    return start != 0 && s.now() < start + days * SECONDS_PER_DAY;
}

// The best monthly card alone adds to the digs; the gold one takes every prize at once.
int digAllowance(Session& s) {
    // Tested from the best card down and left at the first that runs, so the extra digs of several
    // cards do not add up.
    const EntireWarSettings& settings = getEntireWarData().info;
    if (cardRuns(s, &PayLedger::goldCardOpenTime, GOLD_CARD_DAYS))
        return settings.default_treasure_count + settings.gold_month_add_treasure_count;
    if (cardRuns(s, &PayLedger::silverCardOpenTime, SILVER_CARD_DAYS))
        return settings.default_treasure_count + settings.silver_month_add_treasure_count;
    if (cardRuns(s, &PayLedger::monthCardOpenTime, MONTH_CARD_DAYS))
        return settings.default_treasure_count + settings.month_add_treasure_count;
    return settings.default_treasure_count;
}

DigEntireWarTreasure::Reply dig(Session& s, const DigEntireWarTreasure& request) {
    std::vector<EntireWarTreasure>& vault = vaultOf(s, request.warId);
    const int taken = static_cast<int>(std::ranges::count(vault, true, &EntireWarTreasure::m_bAward));
    const int allowance = digAllowance(s);
    // The second bound holds even if the allowance exceeds the six slots: it leaves at least one
    // slot free, which the random pick below needs.
    require(taken < allowance && taken < VAULT_SLOTS, REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT);
    std::vector<int> free;
    for (int slot = 1; slot <= std::ssize(vault); ++slot) {
        if (!vault[slot - 1].m_bAward) free.push_back(slot);
    }
    DigEntireWarTreasure::Reply reply{.warId = request.warId};
    // This empties the vault in one go, whatever the allowance is. With a single prize left, the
    // ordinary branch does the same and also tells the slot.
    if (cardRuns(s, &PayLedger::goldCardOpenTime, GOLD_CARD_DAYS) && free.size() > 1) {
        for (const int slot : free) reply.rewards.push_back(vault[slot - 1].m_stItem);
        for (EntireWarTreasure& prize : vault) prize.m_bAward = true;
    } else {
        reply.slot = free[s.random().between(0, static_cast<int>(free.size()) - 1)];
        vault[reply.slot - 1].m_bAward = true;
        reply.rewards = {vault[reply.slot - 1].m_stItem};
    }
    s.grant(reply.rewards);
    // Counted again after the dig: once the allowance is used up, the city is marked as awarded
    // even if prizes remain.
    if (std::ranges::count(vault, true, &EntireWarTreasure::m_bAward) >= allowance)
        levelOf(s, request.warId).m_bIsAward = true;
    return reply;
}

// Another question than the one shown, from those that the table has.
EntireWarQuestionReply askQuestion(Session& s, int warId) {
    require(cityOf(warId).level_type == WarCityKind::Quiz && isUnlocked(s, warId), PARAMETER_ERROR);
    const auto& questions = smallFeatureTables().question_xml.question;
    require(!questions.empty(), PARAMETER_ERROR);
    int& shown = campaignOf(s).questions[warId];
    // The id shown, 0 at first, is moved on by 0 to 3 and the next higher id is taken, wrapping to
    // the first at the end. With ids 1 to 5 and 2 shown, the outcome is 3, 4, 5 or 1.
    auto next = questions.upper_bound(shown + s.random().between(0, 3));
    if (next == questions.end()) next = questions.begin();
    shown = next->first;
    return {.question = shown};
}

AnswerEntireWarQuestion::Reply answer(Session& s, const AnswerEntireWarQuestion& request) {
    // An answer needs a question that was asked. It stays in place if the point below cannot be
    // paid, and is erased after that, so the next request draws a new one.
    require(campaignOf(s).questions.contains(request.warId), PARAMETER_ERROR);
    spendPoint(s);
    campaignOf(s).questions.erase(request.warId);
    CampaignWarRow& level = levelOf(s, request.warId);
    ++level.m_iWinCount;
    grantContribution(s, request.warId);
    return {.warId = request.warId, .info = infoOf(s), .level = level};
}

UpgradeEntireMilitaryLevel::Reply promote(Session& s) {
    CampaignState& war = campaignOf(s);
    const auto& ranks = getEntireWarData().military_rank;
    const auto rank = lookup(ranks, war.militaryRank);
    // The price stands in the row of the present rank, and a next rank must exist, so the last one
    // cannot be left.
    require(rank && ranks.contains(war.militaryRank + 1), PARAMETER_ERROR);
    s.pay(ItemTriple{ITEM_WAR_CONTRIBUTION, 0, rank->cost_contribution});
    ++war.militaryRank;
    return {war.militaryRank, s.count(ITEM_WAR_CONTRIBUTION)};
}

// The sample player has risen a grade for every four levels, as the players of his level have, while his
// contributions paid; he keeps the rest.
void promoteVeteran(Session& s) {
    const auto& ranks = getEntireWarData().military_rank;
    const auto canPay = [&](int rank) {
        // The division rounds down: at level 60 and four levels a grade he stops at rank 15, or
        // earlier when ranks or contribution run out. The next rank and the price are tested here
        // so that promote is not called when it would refuse.
        return rank < s.role().level / LEVELS_PER_GRADE && ranks.contains(rank + 1) &&
               s.count(ITEM_WAR_CONTRIBUTION) >= lookup(ranks, rank)->cost_contribution;
    };
    while (canPay(campaignOf(s).militaryRank)) promote(s);
}

// He has worshipped the war god today and spent a few action points since they were full.
void doVeteransWarDay(Session& s) {
    s.data<DailyData>().block.m_iWorshipCount = 1;
    ++campaignOf(s).worships;
    // spendPoint restarts the regain clock when it takes the first point from a full count, which
    // startVeteran has set.
    for (int point = 0; point < VETERANS_POINTS_SPENT; ++point) spendPoint(s);
}

GetEntireWarFinalAward::Reply takeFinalAward(Session& s, const GetEntireWarFinalAward& request) {
    const auto tier = atPosition(getEntireWarData().final_reward, request.tier);
    require(static_cast<bool>(tier), PARAMETER_ERROR);
    int occupied = 0;
    // Each occupied city adds 1. Cities that need no wins add nothing, so they do not help towards
    // level_count.
    for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId) occupied += isOccupied(s, warId);
    std::string& bitmap = campaignOf(s).info.m_strAwardBitmap;
    require(occupied >= tier->level_count, PARAMETER_ERROR);
    require(getBitMapStatusByIndex(bitmap, request.tier) == 0, REWARD_ALREADY_TAKEN);
    // The bitmap is a reference into the saved state, so this mark is what refuses a second claim.
    setBitMapStatusByIndex(bitmap, request.tier);
    s.grant(tier->rewards);
    return {.bitmap = bitmap, .rewards = tier->rewards};
}

// The sample world's players share the board with the player; the first of them is last week's war god.
GetEntireWarRank::Reply tellRanking(Session& s) {
    const std::vector<OtherPlayer>& others = otherPlayers();
    GetEntireWarRank::Reply reply;
    const std::int64_t own = s.count(ITEM_WAR_CONTRIBUTION);
    if (!others.empty()) {
        const OtherPlayer& god = others.front();
        reply.god = {god.key.uin, god.key.groupId, god.nick, 1};
    }
    reply.worshipTotal = campaignOf(s).worships;
    // Derived from the total rather than counted: 318 worships show as 22. worship answers with
    // the same formula, so the two agree.
    reply.worshipToday = static_cast<int>(campaignOf(s).worships % 37);
    for (std::size_t i = 0; i < others.size(); ++i) {
        const OtherPlayer& other = others[i];
        reply.rows.push_back({.uin = other.key.uin,
                              .groupId = other.key.groupId,
                              .nick = other.nick,
                              .level = other.level,
                              .avatarIcon = other.avatarIcon,
                              .avatarBorder = other.avatarBorder,
                              .contribution = 4000 - 300 * static_cast<std::int64_t>(i)});
    }
    // The sums fall by 300 a place, so the fourteenth player has 100 and those after him drop out
    // here.
    std::erase_if(reply.rows, [](const EntireWarRankRow& row) { return row.contribution <= 0; });
    if (own > 0) {
        // The rows already stand in falling order. With 3,500 among 4,000, 3,700 and 3,400 the
        // player goes in before 3,400 as third; on a tie he stands behind.
        const auto below = std::ranges::find_if(reply.rows, [own](const auto& row) { return row.contribution < own; });
        // Worked out before the insertion, which can invalidate the iterator.
        reply.ownRank = static_cast<int>(below - reply.rows.begin()) + 1;
        reply.rows.insert(below, {.uin = s.role().uin,
                                  .groupId = s.role().groupId,
                                  .nick = s.role().name,
                                  .level = s.role().level,
                                  .contribution = own});
    }
    reply.ownContribution = own;
    return reply;
}

WorshipEntireWarGod::Reply worship(Session& s) {
    std::optional<int>& today = s.data<DailyData>().block.m_iWorshipCount;
    // A count that was not set yet passes as 0.
    require(today.value_or(0) == 0, REWARD_ALREADY_TAKEN);
    today = 1;
    // Pushed after the count is set, so that the client learns of today's worship.
    pushDailyData(s);
    s.grant(WORSHIP_GIFT);
    const int total = ++campaignOf(s).worships;
    return {total, total % 37, {WORSHIP_GIFT}};
}

// The sample veteran is in mid-week: two strongholds taken, the first town two wins short of three.
void startVeteran(Session& s) {
    CampaignState& war = campaignOf(s);
    war.info.m_iActionCoin = getEntireWarData().info.max_action_coin;
    levelOf(s, 1).m_iWinCount = 2;
    for (const int taken : {3, 9}) {
        CampaignWarRow& level = levelOf(s, taken);
        level.m_iWinCount = 1;
        // Damage equal to the total shows the stronghold's boss as beaten, in keeping with its one
        // win; the award is marked as taken too.
        level.m_ulBossTotalHp = level.m_ulBossHurtHp = cityOf(taken).power * BOSS_HP_PER_POWER;
        level.m_bIsAward = true;
    }
    s.grant(ItemTriple{ITEM_WAR_CONTRIBUTION, 0, 1500});
    s.data<DailyData>().block.m_iWorshipCount = 0;
    s.grant(ItemTriple{ITEM_EXCHANGE, MARKET_COIN, 365});
}

}  // namespace

int militaryRankOf(Session& s) { return campaignOf(s).militaryRank; }

void addEntireWarAnswers(Server& server) {
    server.onVeteran(startVeteran);
    server.onPlainVeteran(promoteVeteran);
    server.onPlainVeteran(doVeteransWarDay);
    // A new role and each new day start with 0 written out, not left unset.
    server.onNewRole([](Session& s) { s.data<DailyData>().block.m_iWorshipCount = 0; });
    server.onDayChange([](Session& s) { s.data<DailyData>().block.m_iWorshipCount = 0; });
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        reply.currency.m_iMilitaryRank = campaignOf(s).militaryRank;
    });
    // The purchase itself is answered elsewhere and leaves the bought points in the reply. Here
    // they are added to the campaign, past the cap if need be, and the reply is rewritten to the
    // new count and regain clock.
    server.after<BuyActionCoin>([](Session& s, const BuyActionCoin&, BuyActionCoin::Reply& reply) {
        regain(s);
        CampaignInfoRecord& info = campaignOf(s).info;
        info.m_iActionCoin += reply.points;
        reply = {info.m_iActionCoin, info.m_iAddActionTime};
    });
    server.on<GetEntireWarInfo>(tellCampaign);
    server.on<FightEntireWarStart>(startFight);
    server.on<EntireWarResult>(settleFight);
    server.on<GetEntireWarMapAward>(takeCityAward);
    server.on<SweepEntireWarCreeps>(sweepCamp);
    server.on<GetEntireWarMarket>([](Session& s, const GetEntireWarMarket& request) -> GetEntireWarMarket::Reply {
        return {request.warId, marketOf(s, request.warId)};
    });
    server.on<BuyEntireWarMarket>(buyGoods);
    server.on<GetEntireWarTreasure>([](Session& s, const GetEntireWarTreasure& request) -> GetEntireWarTreasure::Reply {
        return {request.warId, vaultOf(s, request.warId)};
    });
    server.on<DigEntireWarTreasure>(dig);
    server.on<GetEntireWarQuestion>([](Session& s, const GetEntireWarQuestion& request) {
        const auto& shown = campaignOf(s).questions;
        // A question already shown is given again, so opening the quiz anew does not change it;
        // ChangeEntireWarQuestion does.
        if (const auto question = shown.find(request.warId); question != shown.end())
            return EntireWarQuestionReply{.question = question->second};
        return askQuestion(s, request.warId);
    });
    server.on<ChangeEntireWarQuestion>(
        [](Session& s, const ChangeEntireWarQuestion& request) { return askQuestion(s, request.warId); });
    server.on<AnswerEntireWarQuestion>(answer);
    server.on<UpgradeEntireMilitaryLevel>(promote);
    server.on<GetEntireWarFinalAward>(takeFinalAward);
    server.on<GetEntireWarRank>(tellRanking);
    server.on<WorshipEntireWarGod>(worship);
}

}  // namespace localserver
