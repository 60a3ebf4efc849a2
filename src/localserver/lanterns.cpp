/*
 * Adds candles for logins and deposits to the lantern activity's progress, and lights flowers
 * against that total. Both sources go through addCandles, which raises the progress, logs a row
 * and notifies the client. CandleLog keeps the running sums that the rows quote, while the
 * ActivityBook row holds the candles and the lit tiers. lightFlower is not registered here with
 * the other answers, so other code has to call it.
 */
#include "localserver/lanterns.h"

#include "base/bitmap.h"
#include "localserver/activity_records.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/flower_lantern.h"
#include "protocol/user_info.h"
#include "tables/activity/catalogue.h"
#include "tables/pay.h"

// The flower lanterns: candles come with each day's login and with every top-up; they are counted, not spent.
namespace localserver {
namespace {

constexpr int FLOWERS = 10, TIERS = 40, LOGIN_CANDLES = 5;
constexpr std::int64_t PAID_FOR_A_CANDLE = 10;  // ₫

struct CandleLog {
    static constexpr const char* savedAs = "candle_log";
    std::vector<CandleLogRow> rows;
    int loginDays = 0;
    std::int64_t lastLoginDay = 0;
    std::int64_t paid = 0;
    FIELDS(rows, loginDays, lastLoginDay, paid)
};

// The lanterns stand among the dated activities.
int lanternId() {
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type == ACTIVITY_LANTERNS) return id;
    }
    return 0;
}

// Flowers 1 to 4 form the first layer, 5 to 7 the second, 8 and 9 the third, and 10 the fourth.
int layerOf(int flower) { return flower <= 4 ? 1 : flower <= 7 ? 2 : flower <= 9 ? 3 : 4; }

int firstOpen(const std::string& taken) {
    for (int tier = 1; tier <= TIERS; ++tier) {
        if (!isTierSet(taken, tier)) return tier;
    }
    // With all tiers lit this gives 41, one past the last tier, so callers must check it before
    // using it as an index.
    return TIERS + 1;
}

void addCandles(Session& s, CandleLogRow row) {
    const int id = lanternId();
    // A price below 10 divides to 0 candles and leaves neither a row nor a notice, though paid has
    // already grown.
    if (id == 0 || row.candles <= 0) return;
    s.data<ActivityBook>().row(id).progress += row.candles;
    s.data<CandleLog>().rows.push_back(row);
    s.push<NotifyCandleAdd>();
}

// The first login of each day.
void candlesForLogin(Session& s) {
    CandleLog& log = s.data<CandleLog>();
    if (log.lastLoginDay == s.today()) return;
    log.lastLoginDay = s.today();
    ++log.loginDays;
    addCandles(s, {s.now(), 1, 1, LOGIN_CANDLES, log.loginDays, LOGIN_CANDLES * log.loginDays});
}

void candlesForTopUp(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    if (!product) return;
    CandleLog& log = s.data<CandleLog>();
    log.paid += product->price;
    addCandles(
        s, {s.now(), 2, product->price, product->price / PAID_FOR_A_CANDLE, log.paid, log.paid / PAID_FOR_A_CANDLE});
}

// The veteran has lit the first three flowers, and holds candles for the fourth.
void lightForVeteran(Session& s) {
    const int id = lanternId();
    if (id == 0) return;
    ActivityRow& row = s.data<ActivityBook>().row(id);
    for (int tier = 1; tier <= 3; ++tier) setTier(row.taken, tier);
    CandleLog& log = s.data<CandleLog>();
    log.loginDays = 4;
    // Counts today's login as given, so candlesForLogin adds nothing more today.
    log.lastLoginDay = s.today();
    log.paid = 300;
    for (int day = 1; day <= 4; ++day) {
        log.rows.push_back({s.now() - 86400 * (5 - day), 1, 1, LOGIN_CANDLES, day, LOGIN_CANDLES * day});
    }
    log.rows.push_back({s.now() - 3600, 2, 300, 30, 300, 30});
    // 4 logins of 5 candles and 300 / 10 from the payment make 50, the same total as the rows
    // logged above.
    row.progress = LOGIN_CANDLES * 4 + 30;
}

GetFlowerLanterLog::Reply candleLog(Session& s) { return {{}, s.data<CandleLog>().rows}; }

}  // namespace

ReceiveActiveBonus::Reply lightFlower(Session& s, const ReceiveActiveBonus& request) {
    const ActivityTiers& tiers = get_activity_info(request.activityId)->tiers();
    ActivityRow& row = s.data<ActivityBook>().row(request.activityId);
    const int first = firstOpen(row.taken), tier = request.order;
    // With all flowers lit, first can lie past the table; refusing that here keeps tiers[first -
    // 1] below in range.
    require(tier >= 1 && tier <= std::min<int>(TIERS, std::ssize(tiers)) && first <= std::ssize(tiers),
            PARAMETER_ERROR);
    require(!isTierSet(row.taken, tier), PARAMETER_ERROR);
    const int flower = (tier - 1) % FLOWERS + 1, firstFlower = (first - 1) % FLOWERS + 1;
    // Tiers 11 to 20 are the second lantern, so tier 14 is its flower 4. With 14 the first unlit,
    // 15 is flower 5 of the next layer and is refused unless complete already holds it.
    const bool open = (tier - 1) / FLOWERS == (first - 1) / FLOWERS &&
                      (layerOf(flower) == layerOf(firstFlower) || isTierSet(row.complete, tier));
    require(open && row.progress >= tiers[first - 1].count, CONDITION_NOT_MET);
    setTier(row.taken, tier);
    row.lastAwardTime = s.now();
    s.grant(tiers[tier - 1].rewards);
    return {row.id, row.lastAwardTime, row.taken, row.complete, tiers[tier - 1].rewards};
}

void addLanternAnswers(Server& server) {
    server.after(GET_USER_INFO, candlesForLogin);
    server.onVeteran(lightForVeteran);
    server.after<YueNanDeposit>(candlesForTopUp);
    server.on<GetFlowerLanterLog>(candleLog);
}

}  // namespace localserver
