/*
 * Reads the two activity tables and answers every lookup on them. The shape of an entry's `data`
 * depends on its type, so decoding takes the fixed parts first and then picks the matching variant
 * alternative. Reward tiers, whose columns are named differently from type to type, pass through
 * `TierRow` into one common form. Lookups by id search both tables, and the list of open
 * activities merges them before fillers are dropped and the rest sorted.
 */
#include "tables/activity/catalogue.h"

#include <algorithm>

#include "base/server_time.h"
#include "tables/read_area.h"

namespace {

// Column names of a numbered reward group, with `#` in the place of the number, and the highest
// number to read. A form without `#` describes a single group.
struct RewardForm {
    const char* type;
    const char* id;
    const char* amount;
    int most;
};

constexpr RewardForm BONUS{"bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#", 100};
constexpr RewardForm REWARD{"reward_type_#", "reward_id_#", "reward_amount_#", 5};
constexpr RewardForm AWARD{"award_type_#", "award_id_#", "award_amount_#", 5};
constexpr RewardForm AWARD_NUM{"award_type_#", "award_id_#", "award_num_#", 5};
constexpr RewardForm ONE_AWARD{"award_type", "award_id", "award_amount", 1};

struct TierForm {
    const char* goal;
    RewardForm rewards;
};

// A type without a case of its own reads `count` and the bonus columns, as ACTIVITY_SPENDING does.
// A new type with other column names needs a case here, or its goal and rewards are looked for
// under the wrong names.
TierForm tierFormOf(int type) {
    switch (type) {
        case ACTIVITY_LOGIN_DAYS:
        case ACTIVITY_COUNTED_LOGINS: return {"sign_in_days_count", REWARD};
        case ACTIVITY_TOTAL_PAY:
        case ACTIVITY_DAILY_PAY: return {"add_up_rmb", BONUS};
        case ACTIVITY_GROWTH_FUND: return {"user_level", ONE_AWARD};
        case ACTIVITY_LEVEL_GIFT: return {"need_user_level", AWARD};
        case ACTIVITY_PAY_AMOUNT: return {"rmb", AWARD_NUM};
        case ACTIVITY_RECRUIT_COUNT: return {"times", REWARD};
        case ACTIVITY_WITHOUT_PAGE: return {"need_user_level", ONE_AWARD};
        default: return {"count", BONUS};
    }
}

// Binds one row to a tier through the columns of its activity's type.
struct TierRow : ActivityTier {
    TierForm form{};
    RewardGroups groups;
    FIELDS(order, title, tip, buy_mall_bag, group(count, form.goal),
           columns(groups, form.rewards.type, form.rewards.id, form.rewards.amount)
               .upTo(form.rewards.most)
               .keepingNumbers())

    // Every whole group, in the slot of its number.
    void takeRewards() {
        // Groups keep their table numbers, so a gap does not shift the slots. If 1 and 3 are whole
        // and 2 lacks its amount, `rewards` holds two items and `rewardSlots` holds 0 and 2. Both
        // lists grow together and share their indices.
        for (const auto& [number, item] : groups) {
            if (item.type == 0 || item.id == 0 || item.amount == 0) continue;
            rewards.push_back(item);
            rewardSlots.push_back(number - 1);
        }
    }
};

ActivityTiers readTiers(const Value& rows, int type) {
    ActivityTiers tiers;
    for (const Value& cells : decode<std::vector<Value>>(rows, "data")) {
        TierRow row;
        // Set before decoding, so a row that brings its own `order` replaces the position and any
        // other row keeps it.
        row.order = static_cast<int>(tiers.size()) + 1;
        // Must come before `decodeInto`, because the field list takes the goal and reward column
        // names from `form`.
        row.form = tierFormOf(type);
        try {
            decodeInto(cells, row);
        } catch (const Error& error) {
            // `tiers` holds just the rows already finished, so its size plus one is the failing
            // row's number, counted from 1.
            binding::failIn(fmt::format("data: [{}]", tiers.size() + 1), error);
        }
        row.takeRewards();
        // Moves out the base part alone; the column form and the raw groups are needed no longer
        // than the row's decoding.
        tiers.push_back(std::move(static_cast<ActivityTier&>(row)));
    }
    return tiers;
}

template <class Data>
Data readInfoAndTiers(const Value& data, int type) {
    // Aggregate initialization goes by position, so `Data` must declare its info first and its
    // tiers second.
    return {decode<typename Data::Info>(data["info"], "data: info"), readTiers(data["actives"], type)};
}

ActivityData readData(const Value& data, int type) {
    switch (type) {
        case ACTIVITY_MEAL: return decode<MealSlots>(data, "data");
        case ACTIVITY_FORTUNE_CAT: return decode<FortuneCatPayments>(data, "data");
        case ACTIVITY_GROWTH_FUND: return readInfoAndTiers<GrowthFund>(data, type);
        case ACTIVITY_ONE_ITEM_SALE: return decode<OneItemSale>(data["active"], "data: active");
        case ACTIVITY_HERO_RECRUIT: return decode<HeroRecruitRewards>(data, "data");
        case ACTIVITY_DISCOUNT_SHOP:
        case ACTIVITY_EXCHANGE: return decode<ActivityOffers>(data, "data");
        case ACTIVITY_DICE_BOARD: return readInfoAndTiers<DiceBoard>(data, type);
        default: break;
    }
    // Leaves the variant at `monostate`: `tiers()` then returns an empty list, and `dataAs` throws
    // for whichever shape is asked.
    if (data.isAbsent()) return {};
    // The team-level gifts keep their rows one level down.
    return readTiers(data.isMap() && !data["actives"].isAbsent() ? data["actives"] : data, type);
}

// Every part but `data`, whose shape depends on the type.
struct FixedParts : ActivityInfo {
    // The deleted `decode` below hides the inherited one, so these parts are read by this field
    // list and cannot lead back into `ActivityInfo::decode`.
    FIELDS(desc, commodity, info, rank, recommend, title)
    void decode(const Value&) = delete;
};

const ActivityTables& activityTables() { return tables::area<ActivityTables>(); }

}  // namespace

void tables::readActivityTables(TableSet& set) { readArea<ActivityTables>(set); }

void ActivityInfo::decode(const Value& record) {
    FixedParts parts;
    decodeInto(record, parts);
    *this = std::move(parts);
    // Has to be the last step. The type is known only once the fixed parts are read, and the
    // assignment above overwrites `data` with the empty value held in `parts`.
    data = readData(record["data"], desc.type);
}

const ActivityTiers& ActivityInfo::tiers() const {
    // Static, so that the reference returned for a type without tiers stays valid after the call.
    static const ActivityTiers none;
    if (const auto* fund = std::get_if<GrowthFund>(&data)) return fund->actives;
    if (const auto* board = std::get_if<DiceBoard>(&data)) return board->actives;
    const auto* rows = std::get_if<ActivityTiers>(&data);
    return rows ? *rows : none;
}

const ActivityCatalogue& activity_config_xml_data() { return activityTables().activity_config_xml.activity_config; }

const ActivityCatalogue& activity_normal_config_xml_data() {
    return activityTables().activity_normal_config_xml.activity_config;
}

// The standing table wins when both hold the id; the result is empty when neither does.
Record<ActivityInfo> get_activity_info(int id) {
    const auto standing = lookup(activity_config_xml_data(), id);
    return standing ? standing : lookup(activity_normal_config_xml_data(), id);
}

int getActivityIDByType(int type) {
    // The map runs in ascending id order, so the lowest id is returned when several entries share
    // the type.
    const auto entry = findFirst(activity_config_xml_data(), [&](auto& row) { return row.second.desc.type == type; });
    return entry ? entry->first : 0;
}

std::vector<int> openActivityIds(const RoleCalendar& calendar) {
    std::vector<int> ids;
    for (const ActivityCatalogue* table : {&activity_config_xml_data(), &activity_normal_config_xml_data()}) {
        for (const auto& [id, activity] : *table) {
            if (calendar.isOpen(activity.desc)) ids.push_back(id);
        }
    }
    removeFillingActivity(ids);
    // Stable, so activities of equal order keep the sequence in which they were gathered: standing
    // ones before the others, each group by ascending id.
    std::ranges::stable_sort(ids, std::greater{}, [](int id) { return activity_xml_common_data(id).order; });
    return ids;
}

void removeFillingActivity(std::vector<int>& ids) {
    // A filler yields to an all-server activity of its own type in the same list. With a filler
    // and an all-server entry both of type 56, the filler goes; an all-server entry of type 59
    // would not displace it.
    const auto givesWay = [&](const ActivityDesc& desc) {
        return desc.isFiller() && std::ranges::any_of(ids, [&](int other) {
                   const ActivityDesc& rival = activity_xml_common_data(other);
                   return rival.type == desc.type && rival.isAllServer();
               });
    };
    // `erase` returns the element that moved into the gap, so the iterator advances only when
    // nothing was removed. The check reads `ids` by reference and has finished before the list
    // changes.
    for (auto id = ids.begin(); id != ids.end();) id = givesWay(activity_xml_common_data(*id)) ? ids.erase(id) : id + 1;
}

const ActivityDesc& activity_xml_common_data(int id) { return get_activity_info(id)->desc; }
const InsuranceInfo& activity_info_xml_data(int id) { return get_activity_info(id)->info; }

const HeroRecruitRewards& hero_achieve_xml_data() {
    return activity_desc_xml_data<HeroRecruitRewards>(HERO_RECRUIT_ACTIVITY_ID);
}

const ActivityCommodity& getLuckDrawConsume(int id) { return get_activity_info(id)->commodity; }
const ActivityTiers& getLuckDrawAchieves(int id) { return get_activity_info(id)->tiers(); }
const ActivityCommodity& getActivityTimeLimitGodWillInfoData(int id) { return get_activity_info(id)->commodity; }

const std::vector<ActivityRankBand>& getActivityTimeLimitGodWillRankRewardData(int id) {
    return get_activity_info(id)->rank;
}

const std::vector<ActivityRecommendation>& getActivityTimeLimitGodWillRecommendData(int id) {
    return get_activity_info(id)->recommend;
}

const FortuneCatPayments& getFortuneCatData(int id) { return activity_desc_xml_data<FortuneCatPayments>(id); }
const ActivityDesc& getFortuneCatDesc(int id) { return activity_xml_common_data(id); }
const ActivityTitle& getFortuneCatTitle(int id) { return get_activity_info(id)->title; }

Record<BagRows> getLuckDrawItems(int id) { return tables::_cardbag(getLuckDrawConsume(id).buy_mall_bag_1); }
Record<BagRows> getMonopolyItems(int id) {
    return tables::_cardbag(activity_desc_xml_data<DiceBoard>(id).info.dice_mall_bag_1);
}
Record<BagRows> getLuckCoinItems(int id) {
    return tables::_cardbag(activity_desc_xml_data<DiceBoard>(id).info.coin_mall_bag_1);
}

// Finds the first meal whose end has not passed, which requires the slots to be in order of time.
// With meals from 12 to 14 and from 18 to 20, 15:00 is second 54000: past 50400, so slot 2, but
// short of 64800, so not yet served.
CurrentMeal mealAt(std::int64_t now) {
    const std::int64_t second = now - startOfServerDay(now);
    for (int slot = 1; const MealSlot& meal : activity_desc_xml_data<MealSlots>(MEAL_ACTIVITY_ID)) {
        // Both bounds are inclusive: a meal ending at 14 is still served at second 50400 and gives
        // way at 50401.
        if (second <= meal.effect_dinner_end_time * SECONDS_PER_HOUR) {
            return {slot, second >= meal.effect_dinner_start_time * SECONDS_PER_HOUR};
        }
        ++slot;
    }
    // After the last meal the defaults point to slot 1, not served, as before the first meal of a
    // day.
    return {};
}
