/*
 * Finds which pay event runs now and serves its content from the loaded tables.
 * `readPayEventTables` has to come before the getters, which read the same area. The two searches
 * try numbers from low to high and give the first whose days include today, or 0.
 */
#include "tables/activity/pay_events.h"

#include "tables/read_area.h"

namespace {

constexpr int LAST_SEARCHED_KEY = 100;

struct BoxItem : ItemTriple {
    FIELDS(group(type, "item_type"), group(id, "item_id"), group(amount, "num"))
};

const PayEventTables& payEventTables() { return tables::area<PayEventTables>(); }

}  // namespace

void tables::readPayEventTables(TableSet& set) { readArea<PayEventTables>(set); }

void SerialPayBox::decode(const Value& record) {
    info = ::decode<Info>(record["info"], "info");
    // The item columns have other names here, so the rows are read as BoxItem and then copied down
    // to plain ItemTriple.
    const auto rows = ::decode<std::vector<BoxItem>>(record["items"], "items");
    items.assign(rows.begin(), rows.end());
}

RestTime SerialPayPeriod::restTime(const RoleCalendar& calendar) const {
    // The start day is itself one of the days: a start on day 5 with 3 days ends on day 5 + 3 - 1
    // = 7.
    return calendar.betweenDays(info.start_time + info.activity_day - 1, info.start_time, TIME_TYPE_ROLE_DAY);
}

Record<SerialPayPeriod> serialPayPeriod(int index) {
    return lookup(payEventTables().activity_serial_pay_xml.serial_pay, index);
}

int runningSerialPayIndex(const RoleCalendar& calendar) {
    for (int index = 1; index <= LAST_SEARCHED_KEY; ++index) {
        const auto period = serialPayPeriod(index);
        // Periods have to be numbered from 1 without a gap, as the search ends at the first
        // missing one.
        if (!period) break;
        if (period->restTime(calendar).isInside()) return index;
    }
    return 0;
}

const SinglePayActivity& getActivitySinglePayInfo() {
    return *atPosition(payEventTables().day_single_recharge_activity_xml.day_single_recharge_config, 1);
}

const GoldEggs& goldEggs() { return payEventTables().activity_gold_egg_xml.gold_egg; }

int openGoldEggWindow(const RoleCalendar& calendar) {
    for (const auto& [key, window] : goldEggs().time) {
        // A gap in the keys does no harm here, unlike in the serial pay; keys outside 1 to 100 are
        // passed over.
        if (key >= 1 && key <= LAST_SEARCHED_KEY && calendar.inDays(window).isInside()) return key;
    }
    return 0;
}

const GoldEggCost& getEggActivityInfo() { return goldEggs().cost; }
ItemTriples getEggGrandPrixItems() { return itemsOf(*lookup(goldEggs().pool, getEggActivityInfo().grand_prix)); }
