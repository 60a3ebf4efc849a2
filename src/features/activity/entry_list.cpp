/*
 * Decides which entries the activity list holds, in what order, and how each one looks. An entry
 * is either a number, for an activity from the player's data, or a name, for a page defined in the
 * table here. buildEntryList takes the numbers first, slots in each client page that is on offer
 * by its order, highest first, and finally removes finished or hidden entries. lookOfEntry and
 * panelClassOf then turn an entry into its button and its panel class, and firstPayOffer settles
 * what the Firstpay entry stands for.
 */
#include "features/activity/entry_list.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/server_time.h"
#include "features/activity/panel_factory.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/models/pay_model.h"
#include "player/pay_state.h"
#include "rules/activity_pages.h"
#include "rules/badges/activities.h"
#include "rules/badges/pay.h"
#include "rules/schedules.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/task_runs.h"

namespace {

constexpr int TOP_VIP_LEVEL = 12, RECOMMENDED_KIND = 1;
// Higher orders stand nearer the top. With 4 the first top-up comes after PromotionVip at 12; once
// a pack takes its place, 44 lifts the same entry above Recommend at 43.
constexpr int FIRST_PAY_ORDER = 4, PACK_ORDER = 44;
constexpr int DIVINE_WEAPON_PACK = 12, MYSTERY_PACK = 14;

struct ClientPage {
    std::string_view name;
    std::string_view image;
    int order;
    std::string_view label;
    // Asked each time the list is built; a page whose test fails is left out.
    bool (*listed)();
};

// The pack needs a table row, buys left and the player's level. With a show level of 30, level 29
// does not see it; without a show level, any level from 0 up does.
bool packOnShow(int index) {
    const auto pack = lookup(deposit_xml_data(), index);
    return pack && PayModel().getBuyLimit(index) > 0 &&
           qxdata::Base().getLevel() >= pack->window.show_level.value_or(0);
}

// The first top-up page, or the pack that follows it, or nothing.
std::optional<EntryLook> firstPayLook() {
    switch (firstPayOffer()) {
        case FirstPayOffer::FirstTopUp:
            return EntryLook{"images/ActivityIcon/activity_shouchongshuangbei.png", "Nạp Đầu", FIRST_PAY_ORDER};
        case FirstPayOffer::DivineWeapon:
            return EntryLook{"images/ActivityIcon/activity_shenbingbaozang.png", "Thần Binh", PACK_ORDER};
        case FirstPayOffer::Mystery:
            return EntryLook{"images/ActivityIcon/activity_aoyimiji.png", "Áo Nghĩa", PACK_ORDER};
        case FirstPayOffer::None: break;
    }
    return {};
}

// The blank look of Firstpay is never shown, because lookOfEntry takes it from firstPayLook
// instead. Row order matters for equal orders: MultiTask is inserted after Revelry, both at 79,
// and so ends up ahead of it.
const ClientPage CLIENT_PAGES[] = {
    {"Firstpay", "", FIRST_PAY_ORDER, "", [] { return firstPayLook().has_value(); }},
    {"PromotionVip", "images/ActivityIcon/activity_vipshow.png", 12, "Đặc Quyền VIP",
     [] { return qxdata::Base().getVipLevel() < TOP_VIP_LEVEL; }},
    {"BuyBack", "images/ActivityIcon/activity_buyback.png", 16, "Mua Lại", checkBuyBackOpen},
    {"DailyBuff", "images/ActivityIcon/activity_dailybuff_01.png", 24, "Ưu Đãi Ngày", checkDailyBuffStart},
    {"ZhouYu", "images/ActivityIcon/activity_zhouyu.png", 36, "Chu Du",
     [] { return getActivityMessyTaskOpen(HERO_PROMOTION_ID); }},
    {"Recommend", "images/ActivityIcon/activity_cangbaomijuan.png", 43, "Tàng Bảo",
     [] { return checkRecommendShow(RECOMMENDED_KIND); }},
    {"SerialPay", "images/ActivityIcon/activity_serialpay.png", 76, "Nạp Liên Tục",
     [] { return static_cast<bool>(get_serial_pay_now()); }},
    {"SinglePay", "images/ActivityIcon/activity_singlepay.png", 78, "Nạp Đơn", checkSinglePayOpen},
    {"Revelry", "images/ActivityIcon/activity_revelry.png", 79, "Cuồng Hoan",
     [] { return getActivityRevelryOpen() != 0; }},
    {"MultiTask", "images/ActivityIcon/activity_liubeioffer.png", 79, "Truy Nã",
     [] { return getActivityMultiTaskOpen() != 0; }},
};

const ClientPage* pageOf(std::string_view name) {
    const auto page = std::ranges::find(CLIENT_PAGES, name, &ClientPage::name);
    return page == std::end(CLIENT_PAGES) ? nullptr : &*page;
}

int orderOf(const EntryId& id) {
    if (const int* activityId = std::get_if<int>(&id)) return activity_xml_common_data(*activityId).order;
    return lookOfEntry(id).order;
}

// The growth fund and level gift are tested for being used up only when a record of them is held.
// If that does not remove them, they still go through the general check like any other number.
bool isRemoved(const EntryId& id) {
    if (const auto* name = std::get_if<std::string>(&id)) return *name == "ZhouYu" && activityIsNoValue(*name);
    const int activityId = std::get<int>(id);
    if (activityId == GROWTH_FUND_ACTIVITY_ID || activityId == LEVEL_GIFT_ACTIVITY_ID) {
        if (qxdata::Base().findActivityInfo(activityId) && activityIsNoValue(activityId)) return true;
    }
    return checkActivityNotShow(activityId);
}

}  // namespace

// The list, the entry's button and the page's picture all rest on this answer. A player who has
// never paid gets the top-up offer whatever the level; the mystery pack is considered only once
// the weapon pack has no buys left.
FirstPayOffer firstPayOffer() {
    if (getFirstPayState() == FirstPayState::NeverPaid) return FirstPayOffer::FirstTopUp;
    // With the divine weapons still for sale, the mysteries wait even below their level.
    if (PayModel().getBuyLimit(DIVINE_WEAPON_PACK) > 0)
        return packOnShow(DIVINE_WEAPON_PACK) ? FirstPayOffer::DivineWeapon : FirstPayOffer::None;
    return packOnShow(MYSTERY_PACK) ? FirstPayOffer::Mystery : FirstPayOffer::None;
}

// Counts the entries of a higher order and uses that count as the index, which fits only while the
// list runs from high to low. Into orders 90, 50, 10 a new 50 goes at index 1, ahead of the old
// 50.
void insertByOrder(std::vector<EntryId>& entries, const EntryId& page, int order) {
    const auto higher = std::ranges::count_if(entries, [order](const EntryId& id) { return orderOf(id) > order; });
    entries.insert(entries.begin() + higher, page);
}

std::vector<EntryId> buildEntryList() {
    std::vector<EntryId> entries;
    // Numbers keep the sequence in which the player's data gives them; nothing here sorts them.
    for (const int id : qxdata::Base().getVecActivityIds().activity_list) entries.emplace_back(id);
    for (const ClientPage& page : CLIENT_PAGES) {
        if (page.listed()) insertByOrder(entries, std::string(page.name), lookOfEntry(std::string(page.name)).order);
    }
    // Runs last, over numbers and names alike. Taking entries out does not disturb the order of
    // the rest.
    std::erase_if(entries, isRemoved);
    return entries;
}

EntryLook lookOfEntry(const EntryId& id) {
    if (const int* activityId = std::get_if<int>(&id)) {
        const ActivityDesc& desc = activity_xml_common_data(*activityId);
        return {fmt::format("images/ActivityIcon/{}.png", desc.activity_icon), desc.activity_name, desc.order};
    }
    const std::string& name = std::get<std::string>(id);
    // Has to come before the table lookup, whose row is blank. With no offer left the look is
    // empty.
    if (name == "Firstpay") return firstPayLook().value_or(EntryLook{});
    const ClientPage* page = pageOf(name);
    if (!page) return {};
    EntryLook look{std::string(page->image), std::string(page->label), page->order};
    // The table's picture is replaced by the weekday's: wday 4 gives activity_dailybuff_03.png.
    // The button takes it when it is built and does not follow a later midnight.
    if (name == "DailyBuff") {
        look.image =
            fmt::format("images/ActivityIcon/activity_dailybuff_0{}.png", timestampToServerDateTime().wday - 1);
    }
    return look;
}

// Numbers go by the activity's type, so several activities of one type share a panel class; an
// unknown number gives an empty string. Names only gain a prefix: "ZhouYu" becomes
// "ActivityZhouYu".
std::string panelClassOf(const EntryId& id) {
    if (const int* activityId = std::get_if<int>(&id)) {
        const auto activity = get_activity_info(*activityId);
        return activity ? getActivityClientNameByType(activity->desc.type) : "";
    }
    return "Activity" + std::get<std::string>(id);
}
