/*
 * Keeps a ledger of payments and answers what depends on it. A deposit reaches deliver() after its
 * own answer; that counts the purchase, grants its contents and starts or moves a card through
 * runCard(). Cards are stored only as opening times, and runs() decides from those whether one
 * still counts, for the daily mail, the regain of skill points and the queries of PayLedger. Gifts
 * are guarded by flags and bitmaps, of which startNewDay() clears the daily ones.
 */
#include "localserver/pay.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/bitmap.h"
#include "localserver/login.h"
#include "localserver/mail.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/pay.h"
#include "protocol/user_info.h"
#include "tables/pay.h"

// What a deposit delivers, the cards that it keeps running, and the gifts that VIP levels and deposits open.
namespace localserver {
namespace {

// Reported for a product without a limit of its own.
constexpr int NO_PURCHASE_LIMIT = 9999;
constexpr int SKILL_POINT_SECONDS_WITH_CARD = 60;
// These are product indices, as runCard() compares them with the index of the pack bought.
constexpr int ORDINARY_CARD = 1, SUPREME_CARD = 8, SILVER_CARD = 9, GOLD_CARD = 10;

// Names its ledger field by member pointer, so that runs() can serve all the cards alike.
struct RunningCard {
    Timestamp PayLedger::*openTime;
    int days;
    std::int64_t dailyDiamonds;
    const char* name;
};

// The best monthly card that runs counts alone; the supreme card runs beside it.
const std::array MONTHLY_CARDS{RunningCard{&PayLedger::goldCardOpenTime, 9999, 300, "Thẻ Vàng"},
                               RunningCard{&PayLedger::silverCardOpenTime, 120, 200, "Thẻ Bạc"},
                               RunningCard{&PayLedger::monthCardOpenTime, 30, 100, "Thẻ tháng"}};
constexpr RunningCard SUPREME{&PayLedger::supremeCardOpenTime, 90, 200, "Thẻ Chí Tôn"};

// An opening time of 0 means no card. The end is exclusive: a 30-day card no longer runs once
// exactly 30 days have passed. An opening time in the future, as renew() can leave, counts as
// running.
bool runs(const PayLedger& ledger, const RunningCard& card, Timestamp now) {
    const Timestamp opened = ledger.*card.openTime;
    return opened != 0 && now < opened + card.days * SECONDS_PER_DAY;
}

// A limit of 0 or less means none. Purchases beyond the limit give 0, not a negative number.
int leftOf(int limit, const std::map<int, int>& purchases, int index) {
    if (limit <= 0) return NO_PURCHASE_LIMIT;
    return std::max(0, limit - (purchases.contains(index) ? purchases.at(index) : 0));
}

// The doubled count is 1 or 0, because only the first purchase of a product can be doubled.
UserDepositInfo::Reply tellPurchasesLeft(Session& s) {
    const PayLedger& ledger = s.read<PayLedger>();
    UserDepositInfo::Reply reply;
    for (const auto& [index, product] : deposit_xml_data(false)) {
        reply.doubledPurchasesLeft[index] = ledger.isDoubled(product);
        reply.purchasesLeft[index] = ledger.purchasesLeft(product);
    }
    return reply;
}

// The first table wins if both hold the index; the second is only a fallback.
Found<const PayPack> productOf(int index) {
    auto product = lookup(deposit_xml_data(false), index);
    return product ? product : lookup(deposit_xml_data(true), index);
}

// A running card is extended; an expired one starts now.
void renew(Timestamp& openTime, int days, Timestamp now) {
    // Moving the opening time forward by a full term adds that term to the end. A 30-day card
    // opened on day 0 and renewed on day 10 gets day 30 as its opening and runs until day 60. For
    // an expired card, or one never opened, the sum lies in the past and now is taken.
    openTime = std::max(openTime + days * SECONDS_PER_DAY, now);
}

void runCard(Session& s, int index) {
    PayLedger& ledger = s.data<PayLedger>();
    if (index == ORDINARY_CARD) renew(ledger.monthCardOpenTime, 30, s.now());
    // Silver and gold take over the opening time of the card below and clear it, so the longer
    // term counts from that time: a monthly card opened 10 days ago becomes a silver one with 110
    // days left.
    if (index == SILVER_CARD) ledger.silverCardOpenTime = std::exchange(ledger.monthCardOpenTime, 0);
    if (index == GOLD_CARD) ledger.goldCardOpenTime = std::exchange(ledger.silverCardOpenTime, 0);
    if (index == SUPREME_CARD) renew(ledger.supremeCardOpenTime, 90, s.now());
}

// Follows the payment from the wallet: the diamonds, the VIP experience, the card or the pack, and the receipt.
void deliver(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = productOf(request.depositIndex);
    if (!product) return;
    PayLedger& ledger = s.data<PayLedger>();
    // Has to be settled before the purchase is counted, since isDoubled() looks for the product in
    // bought and would then always find it.
    const std::int64_t diamonds = ledger.isDoubled(*product) ? product->first_amount : product->normal_amount;
    ++ledger.bought[product->m_Index];
    ++ledger.boughtToday[product->m_Index];
    ledger.totalPaid += product->price;
    ledger.paidToday += product->price;
    s.grant({ITEM_DIAMOND, 0, diamonds});
    s.grant({ITEM_VIP_EXP, 0, product->vip_exp});
    runCard(s, product->m_Index);
    // A benefits card is not granted as an item; runCard() has dealt with the cards by index.
    if (product->buy_item_type != 0 && product->buy_item_type != ITEM_BENEFITS_CARD) s.grant(product->item());
    // Read after the grants, so that the notice carries the VIP level and experience as they stand
    // after this payment.
    const Role& role = s.read<Role>();
    s.push<UserDepositNotify>({product->m_Index, role.vipLevel, role.vipExp, product->price, ledger.totalPaid,
                               fmt::format("LS{}-{}", s.now(), product->m_Index), diamonds});
}

void mailCardDiamonds(Session& s, const RunningCard& card) {
    sendMail(s, card.name, fmt::format("Quà mỗi ngày của {}.", card.name), {{ITEM_DIAMOND, 1004, card.dailyDiamonds}});
}

// Clears what is counted by the day, which also lifts the daily purchase limits, then mails the
// diamonds of the cards still running at this moment. Gold beside supreme brings two mails, of 300
// and 200; gold beside silver brings only the 300.
void startNewDay(Session& s) {
    PayLedger& ledger = s.data<PayLedger>();
    ledger.boughtToday.clear();
    ledger.paidToday = 0;
    ledger.dailyBonusTaken = false;
    s.data<DailyData>().block.m_strVipDailyAwardBitmap.clear();
    const auto best =
        std::ranges::find_if(MONTHLY_CARDS, [&](const auto& card) { return runs(ledger, card, s.now()); });
    if (best != MONTHLY_CARDS.end()) mailCardDiamonds(s, *best);
    if (runs(ledger, SUPREME, s.now())) mailCardDiamonds(s, SUPREME);
}

void tellLogin(Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
    const PayLedger& ledger = s.read<PayLedger>();
    login.avatar.m_iMonthCardOpenTime = ledger.monthCardOpenTime;
    login.avatar.m_iSilverMonthCardOpenTime = ledger.silverCardOpenTime;
    login.avatar.m_iGoldMonthCardOpenTime = ledger.goldCardOpenTime;
    login.avatar.m_iQuarterCardOpenTime = ledger.supremeCardOpenTime;
    login.avatar.m_iFirstDepositBonus = ledger.firstBonusTaken;
    login.avatar.m_iDailyDeposit = ledger.paidToday;
    login.avatar.m_iDailyDepositBonus = ledger.dailyBonusTaken;
    login.avatar.vipBagsBought = ledger.vipBagsBought;
    login.profile.m_iAddupRmb = ledger.totalPaid;
}

BuyVipBag::Reply sellVipBag(Session& s, const BuyVipBag& request) {
    const auto bag = vip_bag_xml_data(request.vipLevel);
    PayLedger& ledger = s.data<PayLedger>();
    // The bag is looked up first, so the bitmap is only asked about levels that have one. Each
    // level has its own bit, and startNewDay() leaves these bits alone, so a bag sells once.
    require(bag && !isBitSet(ledger.vipBagsBought, request.vipLevel), PARAMETER_ERROR);
    require(s.role().vipLevel >= request.vipLevel, CONDITION_NOT_MET);
    s.pay({ITEM_DIAMOND, 0, bag->now_price});
    s.grant(bag->awards);
    setBitMapStatusByIndex(ledger.vipBagsBought, request.vipLevel);
    return {request.vipLevel, bag->awards};
}

// Each level up to the player's own has a separate award: at VIP 3, those of levels 1, 2 and 3 can
// be claimed one by one, where they hold rewards. The bit is set before the push, so that the
// pushed data already shows the claim.
GetVipDailyAward::Reply giveVipDailyAward(Session& s, const GetVipDailyAward& request) {
    const auto level = vip_config_xml_data_level(request.vipLevel);
    std::string& claimed = s.data<DailyData>().block.m_strVipDailyAwardBitmap;
    require(level && !level->dayRewards.empty() && s.role().vipLevel >= request.vipLevel, CONDITION_NOT_MET);
    require(!isBitSet(claimed, request.vipLevel), PARAMETER_ERROR);
    s.grant(level->dayRewards);
    setBitMapStatusByIndex(claimed, request.vipLevel);
    pushDailyData(s);  // before the reply, whose callback redraws the flags
    return {request.vipLevel, level->dayRewards};
}

ItemTriples rewardsOf(const std::vector<FirstPayReward>& rows) {
    ItemTriples rewards;
    for (const FirstPayReward& row : rows) rewards.push_back(row.reward);
    return rewards;
}

// Either reward, once claimed, leaves both claimed for the day.
template <class Bonus>
typename Bonus::Reply giveDepositBonus(Session& s, bool first) {
    PayLedger& ledger = s.data<PayLedger>();
    if (first) require(!ledger.firstBonusTaken && ledger.totalPaid > 0, CONDITION_NOT_MET);
    if (!first) require(ledger.firstBonusTaken && !ledger.dailyBonusTaken && ledger.paidToday > 0, CONDITION_NOT_MET);
    const ItemTriples rewards = rewardsOf(first ? first_deposit_xml_data() : daily_deposit_xml_data());
    s.grant(rewards);
    ledger.firstBonusTaken = ledger.dailyBonusTaken = true;
    return {rewards};
}

// What a player has paid for his VIP experience, at what the packs give for their price.
std::int64_t paidFor(std::int64_t vipExp) {
    for (const auto& [index, pack] : deposit_xml_data(false)) {
        // Uses the rate of the first pack that has both a price and experience. Multiplying before
        // dividing keeps the fraction until the end: 90 experience at a price of 50 for 20 gives
        // 225.
        if (pack.vip_exp > 0 && pack.price > 0) return vipExp * pack.price / pack.vip_exp;
    }
    return 0;
}

// The sample veteran paid for his VIP level, and took the first payment's gift then. He has bought the gift bag of
// each VIP level that he reached, and taken today's VIP rewards; he has also bought as many of the limited gifts as
// they sell.
void spoilSampleVeteran(Session& s) {
    PayLedger& ledger = s.data<PayLedger>();
    ledger.totalPaid = paidFor(s.role().vipExp);
    ledger.firstBonusTaken = true;
    // Filling each count up to its limit leaves purchasesLeft() at 0 for these packs, where they
    // have a limit.
    for (const auto& [index, pack] : limitdeposit_xml_data()) s.data<PayLedger>().bought[index] = pack->max_buy_count;
    std::string& claimed = s.data<DailyData>().block.m_strVipDailyAwardBitmap;
    for (int level = 0; level <= s.role().vipLevel; ++level) {
        setBitMapStatusByIndex(s.data<PayLedger>().vipBagsBought, level);
        const auto row = vip_config_xml_data_level(level);
        // Levels without rewards stay unmarked, as giveVipDailyAward() would never mark them
        // either.
        if (row && !row->dayRewards.empty()) setBitMapStatusByIndex(claimed, level);
    }
}

}  // namespace

// The tighter of the two limits decides: 3 bought of 5 leaves 2, but with a daily limit of 1 and
// none bought today the answer is 1.
int PayLedger::purchasesLeft(const PayPack& product) const {
    return std::min(leftOf(product.max_buy_count, bought, product.m_Index),
                    leftOf(product.daily_buy_count, boughtToday, product.m_Index));
}

// Any entry in bought ends the doubling, whatever its count, and the daily clearing does not touch
// that map.
bool PayLedger::isDoubled(const PayPack& product) const {
    return product.first_amount > product.normal_amount && !bought.contains(product.m_Index);
}

// The supreme card does not count here, so alone it does not speed up the regain of skill points.
bool PayLedger::hasMonthlyCard(Timestamp now) const {
    return std::ranges::any_of(MONTHLY_CARDS, [&](const auto& card) { return runs(*this, card, now); });
}

bool PayLedger::hasGoldCard(Timestamp now) const { return runs(*this, MONTHLY_CARDS.front(), now); }

// Gives the product index of the best running card, or 0 when none runs. INDICES has to change
// along with the order of MONTHLY_CARDS.
int PayLedger::bestMonthlyCard(Timestamp now) const {
    constexpr std::array INDICES{GOLD_CARD, SILVER_CARD, ORDINARY_CARD};  // those of MONTHLY_CARDS
    for (std::size_t card = 0; card < MONTHLY_CARDS.size(); ++card) {
        if (runs(*this, MONTHLY_CARDS[card], now)) return INDICES[card];
    }
    return 0;
}

void addPayAnswers(Server& server) {
    server.onPlainVeteran(spoilSampleVeteran);
    server.onDayChange(startNewDay);
    // The rule is adjusted from the ledger as it stands when asked, so the faster pace ends with
    // the card and needs no clean-up.
    server.adjustRegain([](Session& s, RegainRule& rule) {
        if (rule.type == ITEM_SKILL_POINT && s.read<PayLedger>().hasMonthlyCard(s.now()))
            rule.seconds = SKILL_POINT_SECONDS_WITH_CARD;
    });
    server.on<UserDepositInfo>(tellPurchasesLeft);
    server.after<YueNanDeposit>(deliver);
    server.after<GetUserInfo>(tellLogin);
    server.on<BuyVipBag>(sellVipBag);
    server.on<GetVipDailyAward>(giveVipDailyAward);
    server.on<GetFristDepositBonus>([](Session& s) { return giveDepositBonus<GetFristDepositBonus>(s, true); });
    server.on<GetDailyDepositBonus>([](Session& s) { return giveDepositBonus<GetDailyDepositBonus>(s, false); });
}

}  // namespace localserver
