/*
 * Sells shop rows for their listed price and keeps count of purchases from rows with a limit. A
 * sale first passes admit, which counts it, and only then is the price paid and the goods granted.
 * The counts are pushed after each limited sale and after a login that finds some.
 */
#include "protocol/shop.h"

#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/user_info.h"
#include "tables/stores.h"

namespace localserver {
namespace {

struct ShopCounts {
    static constexpr const char* savedAs = "shop_counts";
    std::map<int, int> timesBought;  // of the rows that have a limit
    std::int64_t week = 0;           // the game week of the weekly limits' counts
    FIELDS(timesBought, week)
};

constexpr int WEEK_DAYS = 7;

void tellCounts(Session& s) { s.push<NotifyShopCount>({s.data<ShopCounts>().timesBought}); }

// A weekly limit starts again every seven game days.
void renewWeeklyLimits(Session& s) {
    ShopCounts& counts = s.data<ShopCounts>();
    // Weeks are cut from the day number and not from the first purchase: days 700 to 706 share
    // week 100, and day 707 starts week 101.
    if (counts.week == s.today() / WEEK_DAYS) return;
    counts.week = s.today() / WEEK_DAYS;
    std::erase_if(counts.timesBought, [](const auto& bought) {
        // Counts of rows with a lasting limit stay, as do those whose key the table no longer
        // knows.
        const Record<ShopRow> row = shopRowByKey(bought.first);
        return row && row->weekly_shop_count > 0;
    });
}

// A limit decides alone.
void admit(Session& s, const ShopRow& row, int count) {
    const std::optional<int> limit = row.weekly_shop_count > 0 ? row.weekly_shop_count : row.max_shop_count;
    if (limit) {
        // Must come before the count is read, or last week's purchases would still use up the
        // limit.
        renewWeeklyLimits(s);
        int& bought = s.data<ShopCounts>().timesBought[row.m_iID];
        // With a limit of 5 and 3 bought, a count of 2 passes and 3 is refused. Subtracting from
        // the limit also keeps a huge count from overflowing a sum.
        require(count <= *limit - bought, CONDITION_NOT_MET);
        bought += count;
        return tellCounts(s);
    }
    require(row.rule_type != ShopRule::VipLevel || s.role().vipLevel >= row.need_grade, CONDITION_NOT_MET);
    require(row.rule_type != ShopRule::TeamLevel || s.role().level >= row.need_grade, NOT_ENOUGH_TEAM_LEVEL);
}

ShopItem::Reply sell(Session& s, const ShopItem& request) {
    const Record<ShopRow> row = shopRowByKey(request.key);
    // A count of zero or less would make the price and goods below nothing or negative.
    require(row && request.count > 0, PARAMETER_ERROR);
    admit(s, *row, request.count);
    ShopItem::Reply sale{request.key, row->consume, row->get};
    sale.cost.amount *= request.count;
    sale.goods.amount *= request.count;
    s.pay(sale.cost);
    s.grant(sale.goods);
    return sale;
}

}  // namespace

void addShopAnswers(Server& server) {
    server.on<ShopItem>(sell);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) {
        if (!s.data<ShopCounts>().timesBought.empty()) s.later(0, tellCounts);
    });
}

}  // namespace localserver
