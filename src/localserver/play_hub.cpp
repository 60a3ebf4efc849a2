/*
 * Runs three games whose state is kept in the player's session: a token bank, a card flip and a
 * lantern lottery. Bank prices are computed from the period number and not stored, so a trade is
 * checked by computing the price again. The card flip is split between CardBoard, which holds the
 * cards, and the daily block, which holds the flips left, the count of open cards and the claimed
 * prizes; deal resets both together. Lanterns need no timer: a draw that has come due is made
 * after the user info request or just before a new bet. Handlers that change daily values push
 * them to the client before their reply goes out.
 */
#include <algorithm>
#include <set>

#include "base/bitmap.h"
#include "base/found.h"
#include "base/item_type.h"
#include "base/number.h"
#include "localserver/login.h"
#include "localserver/mail.h"
#include "localserver/pay.h"
#include "localserver/play_hub.h"
#include "localserver/server.h"
#include "protocol/play_hub.h"
#include "tables/heroes.h"
#include "tables/small_features.h"

// The play hub's games. The bank's prices walk from one price period to the next, the same for every player; the
// card flip deals six pairs of hero souls each day, and stamina spent earns flips; the lanterns are drawn at each
// opening hour and paid by mail.
namespace localserver {
namespace {

constexpr int GOLD_ID = 1001;
constexpr int PRICE_POINTS = 6;
constexpr std::int64_t LOWEST_PRICE = 4000, PRICE_SPREAD = 40000;
constexpr int DAILY_FLIPS = 8;
constexpr int LANTERNS = 15, DRAWN_LANTERNS = 3;
constexpr const char* MARKET_NEWS[] = {
    "Nước Ngụy được mùa, thương nhân đổ về Hứa Xương.",    "Thục Hán mở đường Kiếm Các, hàng hóa thông suốt.",
    "Đông Ngô đóng thuyền lớn, Kim Bài Ngô được săn đón.", "Chiến sự Kinh Châu căng thẳng, giá cả biến động mạnh.",
    "Thương hội ba nước tụ họp, thị trường yên ổn.",       "Giặc cướp hoành hành ven sông, thương nhân e dè."};

// ---- the bank

struct BankAccount {
    static constexpr const char* savedAs = "bank";
    std::array<BankHolding, BANK_KINGDOMS> holdings{};
    FIELDS(holdings)
};

// At least one hour, so the divisions by this length cannot divide by zero.
std::int64_t periodLength() { return std::int64_t{std::max(1, getBankRefreshTime())} * SECONDS_PER_HOUR; }
// Periods start at midnight of the server's zone.
std::int64_t periodOf(Timestamp time) { return floorDivide(time + g_server_time_zone, periodLength()); }
// The inverse of periodOf: the zone offset added there is taken off again, giving a timestamp and
// not a local time.
Timestamp periodStart(std::int64_t period) { return period * periodLength() - g_server_time_zone; }

// Every player sees the same prices: they follow from the period alone.
std::int64_t priceIn(std::int64_t period, int kingdom) {
    // The seed is built from period and kingdom alone, so the same pair gives the same price on
    // each call. bankState can therefore show past prices without a record of them, and holdingOf
    // can verify a quoted one. Changing the seed or the formula changes past prices as well.
    Random dice(static_cast<std::uint64_t>(period * 7919 + kingdom * 104729));
    // The roll is cut to a multiple of ten: 0.2346 gives 9384, then 9380, and a price of 13380.
    return LOWEST_PRICE + static_cast<std::int64_t>(dice.real() * PRICE_SPREAD) / 10 * 10;
}

// An opening time of 0 means the card was not bought. The card ends exactly when the days are
// over: 30 days after opening, a 30-day card no longer counts.
bool cardActive(Timestamp opened, int days, Timestamp now) {
    return opened > 0 && now - opened < days * SECONDS_PER_DAY;
}

// Cards add up: each running one puts its own allowance on top of the base. The limit is for the
// tokens of all kingdoms together, as buyTokens sums them.
int bankLimit(Session& s) {
    const PayLedger& pay = s.read<PayLedger>();
    const CardAllowance& capacity = featureSettings().bank.capacity;
    return capacity.base + (cardActive(pay.monthCardOpenTime, 30, s.now()) ? capacity.ordinary : 0) +
           (cardActive(pay.supremeCardOpenTime, 90, s.now()) ? capacity.supreme : 0) +
           (cardActive(pay.silverCardOpenTime, 120, s.now()) ? capacity.silver : 0) +
           (cardActive(pay.goldCardOpenTime, 9999, s.now()) ? capacity.gold : 0);
}

GetBankInfo::Reply bankState(Session& s) {
    const std::int64_t now = periodOf(s.now());
    GetBankInfo::Reply reply{.nextRefreshTime = periodStart(now + 1),
                             .eventText = MARKET_NEWS[floorModulo(now, std::ssize(MARKET_NEWS))]};
    // Oldest first, ending with the current period, whose price is the one that trades are made
    // at.
    for (std::int64_t period = now - PRICE_POINTS + 1; period <= now; ++period) {
        reply.points.push_back({periodStart(period), {priceIn(period, 1), priceIn(period, 2), priceIn(period, 3)}});
    }
    const auto& held = s.read<BankAccount>().holdings;
    reply.holdings.assign(held.begin(), held.end());
    return reply;
}

BankHolding& holdingOf(Session& s, const BuyBankGold& request) {
    require(request.kingdom >= 1 && request.kingdom <= BANK_KINGDOMS && request.amount > 0, PARAMETER_ERROR);
    // The client sends the price it saw. If a new period with another price has begun since, the
    // trade is refused instead of being made at a price the player did not see.
    require(request.price == priceIn(periodOf(s.now()), request.kingdom), PARAMETER_ERROR);
    return s.data<BankAccount>().holdings[request.kingdom - 1];
}

BuyBankGold::Reply buyTokens(Session& s, const BuyBankGold& request) {
    BankHolding& holding = holdingOf(s, request);
    std::int64_t used = 0;
    for (const BankHolding& each : s.data<BankAccount>().holdings) used += each.amount;
    require(used + request.amount <= bankLimit(s), CONDITION_NOT_MET);
    s.pay({ITEM_GOLD, GOLD_ID, request.price * request.amount});
    // The average is weighted by amount and must be computed before the amount grows. Holding 5 at
    // 5000 and buying 3 at 6000 gives 43000 / 8 = 5375; fractions are dropped.
    holding.averagePrice =
        (holding.averagePrice * holding.amount + request.price * request.amount) / (holding.amount + request.amount);
    holding.amount += request.amount;
    return {request.price, request.amount};
}

SellBankGold::Reply sellTokens(Session& s, const SellBankGold& request) {
    BankHolding& holding = holdingOf(s, {request.kingdom, request.price, request.amount});
    require(holding.amount >= request.amount, CONDITION_NOT_MET);
    holding.amount -= request.amount;
    // A partial sale leaves the average of the remaining tokens as it was; an empty holding
    // forgets it.
    if (holding.amount == 0) holding.averagePrice = 0;
    s.grant({ITEM_GOLD, GOLD_ID, request.price * request.amount});
    return {request.price, request.amount};
}

// ---- the card flip

std::vector<int> dealtHeroes() {
    std::vector<int> heroes;
    for (const auto& [id, card] : card_xml_all_data()) {
        // Takes the first heroes in table order that are not lead cards, so the same ones are
        // dealt each day while the table stays the same. The number of souls and the places of the
        // cards are what varies.
        if (!isLeadCard(id) && heroes.size() < TURN_CARDS / 2) heroes.push_back(id);
    }
    return heroes;
}

// Starts a fresh board and a fresh day of flips. Storing a new CardBoard also drops the waiting
// card and the stamina saved towards a flip, and clearing the bitmap makes the prizes for pairs
// claimable again. It runs for a new role, at the day change, and wherever an empty board is met.
void deal(Session& s) {
    CardBoard board;
    for (const int hero : dealtHeroes()) {
        const ItemTriple souls{ITEM_HERO_SOUL, hero, s.random().between(2, 6)};
        // Both cards carry the identical triple, since turnCard recognises a pair by comparing the
        // whole triple, amount included.
        board.cards.insert(board.cards.end(), {souls, souls});
    }
    s.random().shuffle(board.cards);
    board.faceUp.assign(board.cards.size(), false);
    s.data<CardBoard>() = board;
    DailyDataBlock& daily = s.data<DailyData>().block;
    daily.m_iLeftTurnCardCount = DAILY_FLIPS;
    daily.m_iTurnCardCount = 0;
    daily.m_strTurnCardAwardBitmap = "0";
}

bool isOpen(Session& s, const GameCycle& game) {
    const RoleCalendar calendar{.now = s.now(), .serverDay = s.serverOpenDay()};
    return cycleState(calendar, game.start_datetime, game.still_day, game.stop_day).open;
}

void requireOpen(Session& s, const GameCycle& game) { require(isOpen(s, game), ACTIVITY_NOT_OPEN); }

GetHappyTurnCard::Reply showBoard(Session& s) {
    CardBoard& board = s.data<CardBoard>();
    if (board.cards.empty()) deal(s);
    GetHappyTurnCard::Reply reply;
    for (std::size_t card = 0; card < board.cards.size(); ++card) {
        // A card still face down is sent as an empty triple, so the client does not learn what it
        // hides.
        reply.board.push_back(board.faceUp[card] ? board.cards[card] : ItemTriple{});
    }
    return reply;
}

TurningHappyCard::Reply turnCard(Session& s, const TurningHappyCard& request) {
    requireOpen(s, featureSettings().happy_turn_card.info);
    CardBoard& board = s.data<CardBoard>();
    if (board.cards.empty()) deal(s);
    // Read after the possible deal, which sets the flips that are checked and spent below.
    DailyDataBlock& daily = s.data<DailyData>().block;
    require(request.card >= 1 && request.card <= std::ssize(board.cards), PARAMETER_ERROR);
    require(!board.faceUp[request.card - 1], PARAMETER_ERROR);
    require(daily.m_iLeftTurnCardCount > 0, CONDITION_NOT_MET);
    --daily.m_iLeftTurnCardCount;
    const ItemTriple face = board.cards[request.card - 1];
    TurningHappyCard::Reply reply{.face = face};
    // Turns go in twos. The first card stays open and is remembered in waiting; the second either
    // matches, which leaves both open and grants the souls once, or turns the first back down. A
    // second card that does not match is shown only through the reply's face and is not marked
    // open. Both cards cost a flip.
    if (board.waiting == 0) {
        board.waiting = request.card;
        board.faceUp[request.card - 1] = true;
    } else {
        reply.matched = board.cards[board.waiting - 1] == face;
        if (reply.matched) {
            board.faceUp[request.card - 1] = true;
            s.grant(face);
        } else {
            board.faceUp[board.waiting - 1] = false;
        }
        board.waiting = 0;
    }
    // Includes a card that waits for its pair, so claimPairs halves it: two pairs and a waiting
    // card are 5, which counts as 2 pairs.
    daily.m_iTurnCardCount = static_cast<int>(std::ranges::count(board.faceUp, true));
    pushDailyData(s);
    return reply;
}

GetTurnCardAward::Reply claimPairs(Session& s, const GetTurnCardAward& request) {
    requireOpen(s, featureSettings().happy_turn_card.info);
    DailyDataBlock& daily = s.data<DailyData>().block;
    const auto prize = lookup(getTurnCardAward(), request.pairs);
    // Prizes exist only for the pair counts in the table, and having more pairs than asked for is
    // enough. The bitmap then lets each be taken once a day.
    require(prize && daily.m_iTurnCardCount / 2 >= request.pairs, CONDITION_NOT_MET);
    require(!isBitSet(daily.m_strTurnCardAwardBitmap, request.pairs), PARAMETER_ERROR);
    setBitMapStatusByIndex(daily.m_strTurnCardAwardBitmap, request.pairs);
    s.grant(prize->bonus);
    pushDailyData(s);
    return {request.pairs};
}

// ---- the lanterns

struct LanternDraws {
    static constexpr const char* savedAs = "lanterns";
    Timestamp lastDraw = 0;  // the opening hour last drawn
    FIELDS(lastDraw)
};

int betLimit(Session& s) {
    const PayLedger& pay = s.read<PayLedger>();
    const CardAllowance& bets = featureSettings().multicolor_lantern.info.bets;
    return bets.base + (cardActive(pay.monthCardOpenTime, 30, s.now()) ? bets.ordinary : 0) +
           (cardActive(pay.supremeCardOpenTime, 90, s.now()) ? bets.supreme : 0) +
           (cardActive(pay.silverCardOpenTime, 120, s.now()) ? bets.silver : 0) +
           (cardActive(pay.goldCardOpenTime, 9999, s.now()) ? bets.gold : 0);
}

// The last opening hour at or before now.
Timestamp lastOpeningHour(Timestamp now) {
    const std::vector<int>& hours = featureSettings().multicolor_lantern.info.openHours;
    Timestamp last = 0;
    // Yesterday is searched too, for the time before today's first opening. With hours 12 and 20,
    // 09:00 gives yesterday's 20:00 and 12:00 sharp gives today's 12:00. Without any hours the
    // result is 0, and drawLanterns then does nothing.
    for (const Timestamp day : {startOfServerDay(now) - SECONDS_PER_DAY, startOfServerDay(now)}) {
        for (const int hour : hours) {
            if (day + hour * SECONDS_PER_HOUR <= now) last = std::max(last, day + hour * SECONDS_PER_HOUR);
        }
    }
    return last;
}

void payBets(Session& s, const std::vector<int>& drawn, const std::vector<int>& bets) {
    if (bets.empty()) return;
    const auto guessed = std::ranges::count_if(drawn, [&](int lantern) { return std::ranges::count(bets, lantern); });
    // The prize table counts misses, not hits: three lanterns guessed is tier 0, one is tier 2,
    // none is tier 3. A tier without a row brings no mail.
    const int tier = static_cast<int>(std::clamp<std::ptrdiff_t>(DRAWN_LANTERNS - guessed, 0, DRAWN_LANTERNS));
    const auto prize = lookup(getMulticolorLanternAward(), tier);
    if (prize) sendMail(s, prize->title, prize->content, prize->bonuses);
}

// Draws for the opening hour that has passed since the last draw; the bets of earlier ones lapse with it.
void drawLanterns(Session& s) {
    LanternDraws& draws = s.data<LanternDraws>();
    const Timestamp due = lastOpeningHour(s.now());
    // However many opening hours have passed, there is one draw, for the latest of them; calling
    // again before the next opening changes nothing.
    if (due <= draws.lastDraw) return;
    draws.lastDraw = due;
    std::vector<int> all(LANTERNS);
    for (int number = 1; number <= LANTERNS; ++number) all[number - 1] = number;
    s.random().shuffle(all);
    const std::vector<int> drawn(all.begin(), all.begin() + DRAWN_LANTERNS);
    DailyDataBlock& daily = s.data<DailyData>().block;
    // Bets are judged before they are cleared, and clearing them keeps them from counting in the
    // next draw as well.
    payBets(s, drawn, daily.m_iMultiColorLanternVec);
    daily.m_iLastOpenLaternVec = drawn;
    daily.m_iMultiColorLanternVec.clear();
}

// The daily values go out before the reply, which the screen answers by reading them.
void placeBets(Session& s, const SelectMultiColorLantern& request) {
    requireOpen(s, featureSettings().multicolor_lantern.info);
    // A draw that is due must come first, or the new bets would be judged by an opening hour that
    // has already passed. It also empties the earlier bets, so the checks below start from a clean
    // list.
    drawLanterns(s);
    DailyDataBlock& daily = s.data<DailyData>().block;
    const std::vector<int>& earlier = daily.m_iMultiColorLanternVec;
    // The request holds the whole list, not just the additions: after {5, 9} the list {5, 9, 13}
    // is accepted and {9, 5, 13} is refused. Demanding more entries than before also keeps the
    // comparison below within bounds and the set not empty.
    require(std::ssize(request.lanterns) <= betLimit(s) && request.lanterns.size() > earlier.size(), PARAMETER_ERROR);
    require(std::equal(earlier.begin(), earlier.end(), request.lanterns.begin()), PARAMETER_ERROR);
    const std::set<int> distinct(request.lanterns.begin(), request.lanterns.end());
    require(distinct.size() == request.lanterns.size() && *distinct.begin() >= 1 && *distinct.rbegin() <= LANTERNS,
            PARAMETER_ERROR);
    daily.m_iMultiColorLanternVec = request.lanterns;
    pushDailyData(s);
}

// ---- the sample world

void startGames(Session& s) {
    deal(s);
    // Marks the last opening as drawn, so a new role gets no draw for an hour before it existed.
    s.data<LanternDraws>().lastDraw = lastOpeningHour(s.now());
}

// The veteran holds tokens of two kingdoms, has found two pairs of today's cards, taken their prizes and turned a
// third card with his last flip but one, and has bet on as many lanterns as he may after the last draw.
void seedVeteran(Session& s) {
    BankAccount& bank = s.data<BankAccount>();
    // One holding is bought above the current price and the other below it, so the sample shows a
    // loss and, unless the price is near its lowest, a gain.
    bank.holdings[0] = {.amount = 5, .averagePrice = priceIn(periodOf(s.now()), 1) + 1500};
    bank.holdings[2] = {.amount = 3,
                        .averagePrice = std::max<std::int64_t>(LOWEST_PRICE, priceIn(periodOf(s.now()), 3) - 2000)};
    CardBoard& board = s.data<CardBoard>();
    // Picks the first three different heroes met on the board. Both cards of two of them are
    // opened, but only the first card of the one with the highest id, which becomes the waiting
    // card. That leaves five open cards, or two pairs.
    std::set<int> shown;
    for (std::size_t card = 0; card < board.cards.size() && shown.size() < 3; ++card) {
        const int hero = board.cards[card].id;
        if (shown.contains(hero) || (shown.size() == 2 && card + 1 == board.cards.size())) continue;
        shown.insert(hero);
    }
    int waitingHero = 0;
    for (const int hero : shown) waitingHero = hero;
    for (std::size_t card = 0; card < board.cards.size(); ++card) {
        const int hero = board.cards[card].id;
        if (!shown.contains(hero)) continue;
        if (hero == waitingHero) {
            if (board.waiting != 0) continue;
            board.waiting = static_cast<int>(card) + 1;
        }
        board.faceUp[card] = true;
    }
    DailyDataBlock& daily = s.data<DailyData>().block;
    daily.m_iLeftTurnCardCount = 1;
    daily.m_iTurnCardCount = static_cast<int>(std::ranges::count(board.faceUp, true));
    for (const auto& [pairs, prize] : getTurnCardAward()) {
        if (daily.m_iTurnCardCount / 2 >= pairs) setBitMapStatusByIndex(daily.m_strTurnCardAwardBitmap, pairs);
    }
    daily.m_iLastOpenLaternVec = {3, 7, 12};
    daily.m_iMultiColorLanternVec.clear();
    const int bets = std::min(betLimit(s), LANTERNS);
    // Each step moves on by 4 around the 15 lanterns: 5, 9, 13, 2, 6 and so on. As 4 and 15 share
    // no factor, no lantern repeats within 15 bets, and the limit above keeps the loop within
    // that.
    for (int lantern = 5; std::ssize(daily.m_iMultiColorLanternVec) < bets; lantern = (lantern + 3) % LANTERNS + 1)
        daily.m_iMultiColorLanternVec.push_back(lantern);
}

// A stocked one has flips left and the prizes of his pairs waiting, and has bet on one lantern of those he may.
void stockVeteran(Session& s) {
    DailyDataBlock& daily = s.data<DailyData>().block;
    daily.m_iLeftTurnCardCount = 5;
    daily.m_strTurnCardAwardBitmap = "0";
    daily.m_iMultiColorLanternVec = {5};
}

}  // namespace

// Stamina counts only while the game is open. The remainder is carried on: 15 saved and 30 spent
// make 45, which earns 2 flips and leaves 5.
void countEnergySpent(Session& s, std::int64_t energy) {
    if (!isOpen(s, featureSettings().happy_turn_card.info)) return;
    CardBoard& board = s.data<CardBoard>();
    board.energySpent += energy;
    const std::int64_t earned = board.energySpent / ENERGY_PER_FLIP;
    if (earned == 0) return;
    board.energySpent %= ENERGY_PER_FLIP;
    s.data<DailyData>().block.m_iLeftTurnCardCount += static_cast<int>(earned);
    pushDailyData(s);
}

void addPlayHubAnswers(Server& server) {
    server.onNewRole(startGames);
    server.onVeteran(seedVeteran);
    server.onStocked(stockVeteran);
    server.onDayChange(deal);
    // Logging in is what brings a player the draw, and its mail, that came due while he was away.
    server.after(GET_USER_INFO, drawLanterns);
    server.on<GetBankInfo>(bankState);
    server.on<BuyBankGold>(buyTokens);
    server.on<SellBankGold>(sellTokens);
    server.on<GetHappyTurnCard>(showBoard);
    server.on<TurningHappyCard>(turnCard);
    server.on<GetTurnCardAward>(claimPairs);
    server.on<SelectMultiColorLantern>(placeBets);
}

}  // namespace localserver
