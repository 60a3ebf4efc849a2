/*
 * Draws prizes for the summon commodities. The free, token and money commands differ only in what
 * they check and charge, and then meet in drawCommodity. That raises the draw counter, asks
 * luckOfDraw how lucky each prize is, and rolls it from the amulet, gold or diamond rules. Items
 * are granted together at the end, while amulets enter their box as they are rolled.
 */
#include "localserver/summon.h"

#include <array>
#include <utility>

#include "localserver/collections.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "localserver/tasks.h"
#include "tables/amulets.h"
#include "tables/heroes.h"
#include "tables/summons.h"

// A draw gives only what its preview lists.
namespace localserver {
namespace {

// The steps rise in order, and luckOfDraw lifts a prize by one. What a step means is up to each
// roll function.
enum class Luck { Ordinary, Guaranteed, Rare };

// In percent, by quality and by grade.
const std::map<int, int> HERO_ODDS{{11, 50}, {12, 32}, {13, 15}, {14, 3}};
// The weights add up to 100, but rollKey sums those it may use, so a raised minimum keeps their
// proportions.
const std::map<int, int> AMULET_ODDS{{1, 45}, {2, 35}, {3, 15}, {4, 4}, {5, 1}};
constexpr int RARE_HERO_QUALITY = 13, PURPLE_GRADE = 3, GOLD_GRADE = 4;
constexpr double HERO_CHANCE = 0.1;  // of an ordinary diamond prize
constexpr int GUARANTEED_SOULS = 5;

// The minimum must not lie above the last key. For AMULET_ODDS with a minimum of 3 the total is 15
// + 4 + 1 = 20: rolls 1 to 15 give grade 3, 16 to 19 give 4, and 20 gives 5.
int rollKey(Session& s, const std::map<int, int>& odds, int least) {
    int total = 0;
    for (const auto& [key, weight] : odds) total += key >= least ? weight : 0;
    int roll = s.random().between(1, total);
    auto entry = odds.lower_bound(least);
    while ((roll -= entry->second) > 0) ++entry;
    return entry->first;
}

template <class Map>
int anyKey(Session& s, const Map& map) {
    // Every key is equally likely. The map must not be empty, or the range would end below 0.
    return std::next(map.begin(), s.random().between(0, std::ssize(map) - 1))->first;
}

template <class Filter>
ItemTriple pickFromPreview(Session& s, DrawPreviewPage page, Filter accepts) {
    ItemTriples pool;
    for (const auto& tab : get_draw_preview_data().at(page).data) {
        for (const DrawPreviewRow& row : tab) {
            const ItemTriple item{row.sign_in_reward_type, row.sign_in_reward_id, 1};
            // The pick is even over the pool, so an item listed twice is twice as likely. At least
            // one listed item has to be accepted.
            if (accepts(item)) pool.push_back(item);
        }
    }
    return s.random().pick(pool);
}

ItemTriple rollGoods(Session& s, DrawPreviewPage page) {
    ItemTriple goods = pickFromPreview(s, page, [](const ItemTriple& item) { return item.type != ITEM_HERO; });
    goods.amount = page == PREVIEW_GOLD ? s.random().between(1, 2) : s.random().between(2, 5);
    return goods;
}

ItemTriple rollGoldPrize(Session& s, Luck luck) {
    // Beyond Ordinary the two other steps are alike here: both give five souls of one hero from
    // the preview.
    if (luck == Luck::Ordinary) return rollGoods(s, PREVIEW_GOLD);
    const auto isSoul = [](const ItemTriple& item) { return item.type == ITEM_HERO_SOUL; };
    return {ITEM_HERO_SOUL, pickFromPreview(s, PREVIEW_GOLD, isSoul).id, GUARANTEED_SOULS};
}

ItemTriple rollDiamondPrize(Session& s, Luck luck) {
    // Only an ordinary prize can miss a hero. A tenth of those are heroes, so quality 14, with 3
    // of 100, comes to 0.3 percent of them.
    if (luck == Luck::Ordinary && !s.random().chance(HERO_CHANCE)) return rollGoods(s, PREVIEW_DIAMOND);
    // Guaranteed promises a hero of any quality, while Rare starts at 13, where 15 of 18 rolls
    // give 13 and 3 give 14.
    const int quality = rollKey(s, HERO_ODDS, luck == Luck::Rare ? RARE_HERO_QUALITY : 0);
    // The quality is fixed before the hero is picked, so the preview must list a hero of each
    // quality in HERO_ODDS.
    return pickFromPreview(s, PREVIEW_DIAMOND, [quality](const ItemTriple& item) {
        return item.type == ITEM_HERO && card_xml_data(item.id)->quality == quality;
    });
}

OwnedAmulet rollAmulet(Session& s, Luck luck) {
    const int leastGrade = luck == Luck::Rare ? GOLD_GRADE : luck == Luck::Guaranteed ? PURPLE_GRADE : 0;
    // The amulet is already in the player's box when this returns, so it must not be granted
    // again.
    return grantRandomAmulet(s, rollKey(s, AMULET_ODDS, leastGrade));
}

// One for each prize. The first draw of a kind and every n-th lift the last prize by a step.
std::vector<Luck> luckOfDraw(const SummonCommodity& row, int drawNumber) {
    std::vector<Luck> prizes(row.content_num, Luck::Ordinary);
    prizes.insert(prizes.end(), row.special_content_num, Luck::Guaranteed);
    // The interval is tested first because the remainder by 0 is undefined. With 9 plain and 1
    // special prize, the special one rises to Rare; a single plain prize rises to Guaranteed.
    if (row.break_even_interval > 0 && (drawNumber == 1 || drawNumber % row.break_even_interval == 0)) {
        prizes.back() = prizes.back() == Luck::Ordinary ? Luck::Guaranteed : Luck::Rare;
    }
    return prizes;
}

// The soul box has commands of its own.
const SummonCommodity& commodityOf(const DrawCommodity& request) {
    require(tables::_mall(request.commodityId) && request.commodityId != SUMMON_SOUL_BOX, PARAMETER_ERROR);
    return *tables::_mall(request.commodityId);
}

DrawCommodity::Reply drawFree(Session& s, const DrawCommodity& request) {
    const SummonCommodity& row = commodityOf(request);
    CommodityCounters& counters = s.data<SummonLedger>().counters[request.commodityId];
    require(row.max_free_times_per_day > 0, COMMODITY_CAN_NOT_BE_FREE_BUY);
    require(counters.freeDrawsToday < row.max_free_times_per_day, NOT_ENOUGH_FREE_BUY_TIMES);
    // The wait is given in minutes and the clock runs in seconds. It applies in addition to the
    // number of free draws a day.
    require(s.now() - counters.lastFreeTime >= row.free_cd * 60, NOT_IN_FREE_BUY_TIME);
    ++counters.freeDrawsToday;
    counters.lastFreeTime = s.now();
    return drawCommodity(s, request.commodityId);
}

DrawCommodity::Reply drawForTokens(Session& s, const DrawCommodity& request) {
    const ItemTriple& tokens = commodityOf(request).item_consume;
    // Type 0 marks a commodity that has no token price.
    require(tokens.type != 0, PARAMETER_ERROR);
    s.pay(tokens);
    return drawCommodity(s, request.commodityId);
}

DrawCommodity::Reply drawForMoney(Session& s, const DrawCommodity& request) {
    ItemTriple price = commodityOf(request).cost();
    // cost() supplies the kind of currency, and the amount is replaced by one that takes the
    // supreme card into account.
    price.amount = summonPrice(request.commodityId, s.data<PayLedger>().hasSupremeCard(s.now()));
    s.pay(price);
    return drawCommodity(s, request.commodityId);
}

void renewFreeDraws(Session& s) {
    // The time of the last free draw stays, so a wait begun before the day change runs on, and
    // totalDraws keeps its place in the guarantee.
    for (auto& [id, counters] : s.data<SummonLedger>().counters) counters.freeDrawsToday = 0;
}

// How often the sample veteran drew of each kind before today.
constexpr std::array<std::pair<int, int>, 4> VETERANS_DRAWS{
    {{SUMMON_DIAMOND_TEN, 6}, {SUMMON_DIAMOND_ONE, 53}, {SUMMON_GOLD_TEN, 14}, {SUMMON_GOLD_ONE, 121}}};

// The sample veteran has drawn for weeks, taken today's free draws, the last a minute ago, and drawn with every token
// he held.
void drawForSampleVeteran(Session& s) {
    for (const auto& [id, draws] : VETERANS_DRAWS) s.data<SummonLedger>().counters[id].totalDraws += draws;
    for (const auto& [id, row] : summonTables().mall_xml.mall_data) {
        if (row.max_free_times_per_day > 0) {
            countVeteransDeed(s, TaskKind::Summon, 0, row.max_free_times_per_day);
            CommodityCounters& counters = s.data<SummonLedger>().counters[id];
            counters.freeDrawsToday = row.max_free_times_per_day;
            counters.totalDraws += row.max_free_times_per_day;
            counters.lastFreeTime = s.now() - 60;
        }
        const ItemTriple& tokens = row.item_consume;
        // The whole stack is paid at once, and the draw counters are not raised for it.
        if (tokens.type != 0 && s.count(tokens.type, tokens.id) > 0)
            s.pay({tokens.type, tokens.id, s.count(tokens.type, tokens.id)});
    }
}

}  // namespace

DrawCommodity::Reply drawCommodity(Session& s, int id) {
    const SummonCommodity& row = *tables::_mall(id);
    const bool isAmulet = id == SUMMON_AMULET_ONE || id == SUMMON_AMULET_TEN;
    require(!isAmulet || std::ssize(s.data<AmuletBox>().amulets) < MAX_AMULETS, LIST_IS_FULL);
    DrawCommodity::Reply reply{.commodityId = id, .bonus = row.buy_item};
    // Raised before use, so the first draw is number 1. Free and paid draws of a commodity share
    // this count, and a draw of ten counts once.
    for (const Luck luck : luckOfDraw(row, ++s.data<SummonLedger>().counters[id].totalDraws)) {
        if (isAmulet) {
            reply.amulets.push_back(rollAmulet(s, luck));
        } else {
            // The currency of the commodity decides between the gold and the diamond rules,
            // whatever was paid for this draw.
            reply.items.push_back(row.currency_item_type == ITEM_GOLD ? rollGoldPrize(s, luck)
                                                                      : rollDiamondPrize(s, luck));
        }
    }
    // Amulets are missing here because rollAmulet has stored them already.
    s.grant(reply.bonus);
    s.grant(reply.items);
    return reply;
}

OwnedAmulet grantRandomAmulet(Session& s, int grade, int leastSkillSlots) {
    constexpr int mainAttributes = 4;
    // The value grows with the grade: 15 to 25 for grade 1, and 45 to 75 for grade 3.
    const AmuletAttribute destiny{s.random().between(1, mainAttributes), 1.0 * grade * s.random().between(15, 25)};
    // The skill slots are one fewer than the grade unless the caller asks for more: grade 4 has 3,
    // and grade 1 has none without such a minimum.
    return s.data<AmuletBox>().add({.m_iAmuletID = anyKey(s, getAmuletData().amulet_data),
                                    .m_iPrefixID = anyKey(s, getAmuletData().amulet_prefix),
                                    .m_iGradeID = grade,
                                    .m_iLevel = 1,
                                    .m_aDestinyAttr = {destiny, {}, {}},
                                    .m_iMaxSkillCount = std::max(leastSkillSlots, grade - 1)});
}

void addSummonAnswers(Server& server) {
    server.onDayChange(renewFreeDraws);
    server.onPlainVeteran(drawForSampleVeteran);
    server.on<GetBuyCommodityInfo>([](Session& s) {
        const auto& counters = s.read<SummonLedger>().counters;
        return GetBuyCommodityInfo::Reply{{counters.begin(), counters.end()}};
    });
    // The three commands carry the same request type, so the command alone tells how the draw is
    // paid.
    server.on<DrawCommodity>(FREE_BUY_COMMODITY, drawFree);
    server.on<DrawCommodity>(ITEM_BUY_COMMODITY, drawForTokens);
    server.on<DrawCommodity>(BUY_COMMODITY, drawForMoney);
}

}  // namespace localserver
