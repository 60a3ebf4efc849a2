/*
 * Answers what the player may do with an item and fills the bag's tabs. Most rules read a table
 * row, exchangeRow or giftPack, and compare it with the player's level, heroes, pets or holdings.
 * Rules for exchange items can be asked about any type, since exchangeRow gives a row of defaults
 * for the others. For the bag, GetPropTypeByIndex names a tab's types and AddPropToData appends
 * the entries of one type at a time.
 */
#include "player/item_rules.h"

#include "base/game_text.h"
#include "base/lists.h"
#include "base/server_time.h"
#include "base/text.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/home/home.h"
#include "player/items.h"
#include "tables/friends.h"
#include "tables/heroes.h"
#include "tables/pets.h"
#include "tables/stores.h"

namespace {

constexpr int TREASURE_MAP_LEVEL = 60;
constexpr int PET_CHARM_ID = 8104;
constexpr int UNADVERTISED_REWARD_ID = 8058;  // a shop row that gives it takes back the badge of the rows before it

constexpr int UNSELLABLE_TYPES[] = {ITEM_COLOR_MATERIAL, ITEM_HERO,           ITEM_HERO_SOUL,  ITEM_LEAD_SOUL,
                                    ITEM_AWAKE_STONE,    ITEM_UNIVERSAL_SOUL, ITEM_RANDOM_BOX, ITEM_VITALITY,
                                    ITEM_GIFT_PACK,      ITEM_FASHION,        ITEM_FURNITURE,  ITEM_HOME_MATERIAL,
                                    ITEM_PET_ITEM};

// A row of defaults for any other item.
const ExchangeItem& exchangeRow(int type, int id) {
    // Static, so that the returned reference stays valid after the call.
    static const ExchangeItem none;
    const auto row = type == ITEM_EXCHANGE ? get_exchange_item(id) : nullptr;
    return row ? *row : none;
}

// Both level rules ask for more than the row's number: a need_grade of 30 passes from level 31. A
// row without the VIP level or hero that its rule needs is not met.
bool meetsShopRule(const ShopRow& row) {
    switch (row.rule_type) {
        case ShopRule::VipLevel: return row.need_vip && qxdata::Base().getVipLevel() > *row.need_vip;
        case ShopRule::TeamLevel: return qxdata::Base().getLevel() > row.need_grade;
        default: return row.need_id && isHaveHeroByCardID(*row.need_id);
    }
}

bool isWorthExchanging(const ShopRow& row, int itemId) {
    // A pet is worth exchanging for only once: neither the pet nor the item that gives it may be
    // held already.
    if (itemId == PET_CHARM_ID && (isHavePetByCardID(row.get.id) || getPropNumber(row.get) > 0)) return false;
    // With a price of 10, holding 9 is not enough and holding 10 is.
    return getPropNumber(ITEM_EXCHANGE, itemId) >= row.consume.amount && meetsShopRule(row);
}

ItemTriples soulEntries() {
    ItemTriples entries;
    for (const HeroInfo* hero : qxdata::Heros().getHeroList()) {
        if (hero->getSoul() > 0) entries.push_back({ITEM_HERO_SOUL, hero->getID(), hero->getSoul()});
    }
    return entries;
}

ItemTriples furnitureEntries() {
    ItemTriples entries;
    for (const FurnitureRow& piece : qxdata::Home().getHomeCommonBagData()) {
        // A piece makes an entry of its own, so two alike stand as two entries of 1.
        entries.push_back({ITEM_FURNITURE, piece.m_iFurnitureID, 1});
    }
    return entries;
}

ItemTriples bagEntries(int type) {
    // Souls keep the order of the hero list; the sort below is not applied to them.
    if (type == ITEM_HERO_SOUL) return soulEntries();
    if (type == ITEM_AWAKE_STONE || type == ITEM_UNIVERSAL_SOUL) {
        // These two are balances without an item id, so 0 stands in, and an empty balance gives no
        // entry.
        const std::int64_t amount = getPropNumber(type, 0);
        return amount > 0 ? ItemTriples{{type, 0, amount}} : ItemTriples();
    }
    ItemTriples entries = type == ITEM_FURNITURE ? furnitureEntries() : qxdata::Items().getItems(type);
    SortProp(entries);
    return entries;
}

}  // namespace

bool IsUnSale(int type) { return contains(UNSELLABLE_TYPES, type); }

// Without an id only the type is judged, so an exchange item is refused even if its row allows
// combining.
bool IsCanCombine(int type, std::optional<int> id) {
    if (type == ITEM_GEM) return isFunctionOpen(FUNCTION_GEMS);
    return type == ITEM_EQUIP_CHIP || (id && exchangeRow(type, *id).combine);
}

bool IsCanExchange(int type, int id) { return exchangeRow(type, id).use; }

bool IsCanUse(int type) {
    return type == ITEM_RANDOM_BOX || type == ITEM_FASHION || (type == ITEM_PET_ITEM && isFunctionOpen(FUNCTION_PETS));
}

bool IsCanGive(int type, int id) {
    return std::ranges::any_of(get_friend_send_data(),
                               [&](const FriendGift& gift) { return gift.item_type == type && gift.item_id == id; });
}

bool IsCanGift(int type) { return type == ITEM_GIFT_PACK; }

bool IsTimeItem(int id) {
    const auto pack = giftPack(id);
    return pack && pack->desc.isTimed();
}

// A pack for which no opening time was received counts as due, since its time reads as 0.
bool IsItemExpire(int id) { return qxdata::Items().getTimeItemNextOpenTime(id) <= getServerTime(); }

std::string packWaitText(int id, std::int64_t remaining, std::string_view clockFormat) {
    // The id must belong to a gift pack, because its row is dereferenced unchecked.
    const auto& opening = get_gift_item(id)->open_date_time;
    if (!opening) return formatText(clockFormat, GameText::GetClockText(remaining));
    const DateTime date = timestampToServerDateTime(timeStampFromStdTime(*opening));
    return textByKey("package_text_1", date.year, date.month, date.day);
}

bool IsGiftCanOpen(int type, int id) {
    const auto pack = IsCanGift(type) ? giftPack(id) : nullptr;
    if (!pack) return false;
    // For a timed pack only the time counts and its level is not looked at; other packs need the
    // player's level.
    return pack->desc.isTimed() ? IsItemExpire(id) : pack->desc.level <= qxdata::Base().getLevel();
}

bool HasCardBag(int id) {
    const auto pack = giftPack(id);
    return pack && pack->card_bag;
}

bool IsGiftBatchUse(int id) {
    const auto pack = giftPack(id);
    return pack && pack->desc.batch_use;
}

bool IsCanUseForType32(int id) { return IsCanExchange(ITEM_EXCHANGE, id); }
bool IsUnSaleForType32(int id) { return exchangeRow(ITEM_EXCHANGE, id).sell_price == 0; }
bool isAmuletItem(int type, int id) { return exchangeRow(type, id).amulet; }
bool isRedBagItem(int type, int id) { return exchangeRow(type, id).red_bag; }
bool isRedBagRainItem(int type, int id) { return exchangeRow(type, id).hongbaoyu_id.has_value(); }

bool isTreasureMapCanOpen(int id) {
    // An item without a map opens at any level; one with a map opens from 60 on.
    return !exchangeRow(ITEM_EXCHANGE, id).mapBgKey || qxdata::Base().getLevel() >= TREASURE_MAP_LEVEL;
}

bool IsRedforExchange(int type, int id) {
    const ExchangeItem& item = exchangeRow(type, id);
    if (!item.use) return false;
    // A usable map gets its badge without a look at the shop, and even below the level at which it
    // opens.
    if (item.mapBgKey) return true;
    // Tested before getShopList, so that no list is asked for a shop that the table lacks.
    if (!storeTables().shop_xml.root.contains(item.shop)) return false;

    bool red = false;
    for (const ShopRow* row : getShopList(item.shop)) {
        red = red || isWorthExchanging(*row, id);
        // The order of the rows matters. A worthwhile row followed by this reward ends without a
        // badge, and so does this row itself if worthwhile; a worthwhile row after it sets the
        // badge again.
        if (row->get.type == ITEM_EXCHANGE && row->get.id == UNADVERTISED_REWARD_ID) red = false;
    }
    return red;
}

bool isHaveHeroByCardID(int cardId) { return isLeadCard(cardId) || qxdata::Heros().isHeroGet(cardId); }

bool isHavePetByCardID(int petItemId) {
    const auto item = get_pet_item(petItemId);
    // Owned pets are listed by pet id, so the item's id is first translated through its row.
    return item && contains(qxdata::Pet().getOwnPetsID(), item->pet_id);
}

std::vector<int> GetPropTypeByIndex(int tab) {
    switch (tab) {
        case BAG_TAB_ALL:
            return {ITEM_GIFT_PACK,     ITEM_RANDOM_BOX, ITEM_FASHION,        ITEM_PET_ITEM,       ITEM_EXCHANGE,
                    ITEM_GEM,           ITEM_HERO_SOUL,  ITEM_WAR_GOD_PILL,   ITEM_AWAKE_STONE,    ITEM_EQUIP_STAR,
                    ITEM_EQUIP_COLOR,   ITEM_EXP_DRINK,  ITEM_UNIVERSAL_SOUL, ITEM_COLOR_MATERIAL, ITEM_FURNITURE,
                    ITEM_HOME_MATERIAL, ITEM_EQUIP_CHIP};
        case BAG_TAB_GEMS: return {ITEM_GEM};
        case BAG_TAB_TREASURES: return {ITEM_GIFT_PACK, ITEM_EXCHANGE, ITEM_COLOR_MATERIAL};
        case BAG_TAB_SOULS: return {ITEM_UNIVERSAL_SOUL, ITEM_HERO_SOUL};
        case BAG_TAB_EQUIPMENT: return {ITEM_EQUIP_CHIP, ITEM_AWAKE_STONE, ITEM_EQUIP_STAR, ITEM_EQUIP_COLOR};
        case BAG_TAB_HOMESTEAD: return {ITEM_GIFT_PACK, ITEM_FURNITURE, ITEM_HOME_MATERIAL};
        default: return {};
    }
}

std::vector<int> GetCirclePropType() {
    std::vector<int> types = GetPropTypeByIndex(BAG_TAB_ALL);
    // Tested without item ids, so exchange items drop out. Gems and pet items stay only while
    // their functions are open, so the result can change as the player advances.
    std::erase_if(types, [](int type) { return !IsCanUse(type) && !IsCanCombine(type) && !IsCanGift(type); });
    return types;
}

// Stable, so entries with the same id, such as equal pieces of furniture, keep their order.
void SortProp(ItemTriples& entries) { std::ranges::stable_sort(entries, std::greater(), &ItemTriple::id); }

void AddPropToData(int type, ItemTriples& entries) {
    // Sorted before being appended, so entries already in the list stay where they are and the tab
    // keeps its order of types.
    const ItemTriples ofType = bagEntries(type);
    entries.insert(entries.end(), ofType.begin(), ofType.end());
}
