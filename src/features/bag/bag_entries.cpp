/*
 * Builds the entries that a bag tab lists and decides the state of the buttons for one entry.
 * entriesOfTab goes through the item types of the tab, turns the items of each type into entries
 * and keeps those that isInThisTab accepts. buttonsFor takes the first matching rule of
 * buttonsByKind and then lets the sale and gift rules override it. Nothing is stored between
 * calls, so a list shows the counts of the time it was built.
 */
#include "features/bag/bag_entries.h"

#include "base/item_type.h"
#include "base/lists.h"
#include "player/home/home.h"
#include "player/item_rules.h"
#include "tables/equipment.h"
#include "tables/items.h"

namespace {

std::vector<BagEntry> furnitureEntries() {
    std::vector<BagEntry> entries;
    for (const FurnitureRow& piece : qxdata::Home().getHomeCommonBagData()) {
        // The amount is 1 because pieces with the same ID can differ in their properties and their
        // slot.
        entries.push_back({ITEM_FURNITURE,
                           piece.m_iFurnitureID,
                           1,
                           {{piece.m_iAttrType1, piece.m_iAttrNum1}, {piece.m_iAttrType2, piece.m_iAttrNum2}},
                           piece.m_iBuildSlotID});
    }
    // Highest ID first; the stable sort keeps pieces of the same ID in the order of the home data.
    std::ranges::stable_sort(entries, std::greater(), &BagEntry::m_iID);
    return entries;
}

std::vector<BagEntry> entriesOfType(int type) {
    if (type == ITEM_FURNITURE) return furnitureEntries();
    ItemTriples items;
    AddPropToData(type, items);
    std::vector<BagEntry> entries;
    for (const ItemTriple& item : items) entries.push_back({item.type, item.id, item.amount});
    return entries;
}

BagButtonState glowingIf(bool ready) { return ready ? BagButtonState::Glowing : BagButtonState::Enabled; }

bool hasJump(int id) {
    const auto record = get_exchange_item(id);
    return record && record->jump;
}

BagButtonState exchangeUseState(int id) {
    // Dimmed instead of Disabled, so that a tap on a map still reaches useTreasureMap, which can
    // tell that the adventure is locked.
    if (IsCanUseForType32(id)) return isTreasureMapCanOpen(id) ? BagButtonState::Glowing : BagButtonState::Dimmed;
    const bool usable =
        isAmuletItem(ITEM_EXCHANGE, id) || isRedBagItem(ITEM_EXCHANGE, id) || isRedBagRainItem(ITEM_EXCHANGE, id);
    return usable ? BagButtonState::Glowing : BagButtonState::Disabled;
}

BagButtons buttonsByKind(const BagEntry& entry) {
    const auto [type, id, amount] = entry.item();
    constexpr BagButtonState sell = BagButtonState::Enabled;
    // Without a recipe the item is treated as what it is besides.
    if (const auto recipe = combine_data(id); recipe && IsCanCombine(type, id)) {
        // Combining takes the place of using. With a consume_num of 50, 50 fragments make the
        // button glow; with 49 it stays enabled without the glow, and a tap brings the warning in
        // combine().
        return {.sell = sell, .use = BagButtonState::Hidden, .combine = glowingIf(amount >= recipe->consume_num)};
    }
    if (IsCanUse(type) || (type == ITEM_EXCHANGE && hasJump(id))) return {.sell = sell, .use = BagButtonState::Glowing};
    // For a timed pack IsItemExpire means that the wait is over, as useGiftPack reads it too.
    // Until then the button works but does not glow.
    if (type == ITEM_GIFT_PACK) return {.sell = sell, .use = glowingIf(!IsTimeItem(id) || IsItemExpire(id))};
    if (type == ITEM_EXCHANGE) {
        return {.sell = IsUnSaleForType32(id) ? BagButtonState::Disabled : sell, .use = exchangeUseState(id)};
    }
    return {.sell = sell, .use = type == ITEM_PET_ITEM ? BagButtonState::Enabled : BagButtonState::Disabled};
}

}  // namespace

bool isInThisTab(int tab, const BagEntry& entry) {
    if (!contains(GetPropTypeByIndex(tab), entry.m_iType)) return false;
    if (tab != BAG_TAB_HOMESTEAD) return true;
    // In the homestead tab a gift pack needs its own flag to be listed. Other entries need slot 0,
    // which hides furniture that is already placed.
    return entry.m_iType == ITEM_GIFT_PACK ? get_gift_item_is_show_in_home(entry.m_iID) : entry.m_iBuildSlotID == 0;
}

std::vector<BagEntry> entriesOfTab(int tab) {
    std::vector<BagEntry> entries;
    for (const int type : GetPropTypeByIndex(tab)) {
        std::ranges::copy_if(entriesOfType(type), std::back_inserter(entries),
                             [tab](const BagEntry& entry) { return isInThisTab(tab, entry); });
    }
    return entries;
}

BagButtons buttonsFor(const BagEntry& entry) {
    BagButtons buttons = buttonsByKind(entry);
    if (IsUnSale(entry.m_iType)) buttons.sell = BagButtonState::Disabled;
    const bool giftable = IsCanGive(entry.m_iType, entry.m_iID);
    // Giving replaces selling, whatever the rules above chose. A fashion that cannot be given
    // still loses its sell button and shows a disabled give button.
    if (giftable || entry.m_iType == ITEM_FASHION) {
        buttons.sell = BagButtonState::Hidden;
        buttons.give = giftable ? BagButtonState::Enabled : BagButtonState::Disabled;
    }
    return buttons;
}
