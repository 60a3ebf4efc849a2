/*
 * Finds the record that describes an item. `itemRecord` first seeks the type in `ROWS_BY_ID`,
 * whose function finds a row from the id; failing that, a type in `DESCRIBED_BY_TYPE` is itself
 * the key of the row. `asItemRecord` passes on rows that derive from `ItemRecord`, and for the
 * others builds the common part once and keeps it in the shared `CommonParts` state.
 */
#include "tables/item_records.h"

#include <algorithm>
#include <map>

#include "base/item_type.h"
#include "base/state.h"
#include "tables/avatars.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "tables/heroes.h"
#include "tables/home_items.h"
#include "tables/items.h"
#include "tables/pets.h"

namespace {

// Fields not named here keep the defaults of `ItemRecord`, so a card gets an empty icon, color 1
// and sell price 0.
ItemRecord commonPart(const CardMain& card) { return {.name = card.card_name, .desc = card.card_des}; }
ItemRecord commonPart(const AvatarBorder& border) { return {.name = border.border_desc, .icon = border.border_img}; }
ItemRecord commonPart(const PetItem& pet) { return {pet.name, pet.icon, pet.desc, pet.color}; }
ItemRecord commonPart(const FashionItem& fashion) { return {fashion.name, "", fashion.desc, fashion.color}; }

// The common parts of the records that are no ItemRecords, by the address of their table row.
struct CommonParts {
    std::map<const void*, ItemRecord> byRow;
};

template <class Row>
Record<ItemRecord> asItemRecord(Record<Row> row) {
    if constexpr (std::derived_from<Row, ItemRecord>) {
        return row;
    } else {
        // An empty row has no address to serve as a key, so it leaves before the map is touched.
        if (!row) return nullptr;
        // Adds a blank record on the first request and finds the filled one later. Map nodes don't
        // move, so the pointer returned survives later insertions; replaced tables stay in memory,
        // so a new row can't take an old row's address.
        const auto [entry, isNew] = state<CommonParts>().byRow.try_emplace(row.orNull());
        if (isNew) entry->second = commonPart(*row);
        return &entry->second;
    }
}

template <auto find>
Record<ItemRecord> rowOfId(int id) {
    return asItemRecord(find(id));
}

Record<ItemRecord> borderRow(int id) {
    return isChatBubbleId(id) ? asItemRecord(get_target_chat_qipao(id)) : asItemRecord(avatar_border_data_for_key(id));
}

// Gold bricks own no ids of their own: the bag holds them under the ids of awakening materials, and lists them so.
Record<ItemRecord> awakeningMaterialRow(int id) {
    if (const Record<ItemRecord> piece = equip_star_item(id)) return piece;
    // Plain `lookup`, since `gold_brick_xml_data` would also log a missing id.
    return lookup(itemTables().gold_brick_xml.items, id);
}

// The types whose ids name rows, and where.
struct ItemRows {
    int type = 0;
    Record<ItemRecord> (*row)(int id) = nullptr;
};

constexpr ItemRows ROWS_BY_ID[] = {
    {ITEM_EXP_DRINK, rowOfId<exp_drink_xml_data>},
    {ITEM_COLOR_MATERIAL, rowOfId<color_material_xml_data>},
    {ITEM_GOLD_BRICK, rowOfId<gold_brick_xml_data>},
    {ITEM_HERO, rowOfId<card_xml_data>},
    {ITEM_HERO_SOUL, rowOfId<card_xml_data>},
    {ITEM_AVATAR_BORDER, borderRow},
    {ITEM_BENEFITS_CARD, rowOfId<benefits_card_xml_data>},
    {ITEM_EQUIP_STAR, awakeningMaterialRow},
    {ITEM_EQUIP_COLOR, rowOfId<equip_color_item>},
    {ITEM_EQUIP_CHIP, rowOfId<chip_item>},
    {ITEM_RANDOM_BOX, rowOfId<random_box_item>},
    {ITEM_EXCHANGE, rowOfId<get_exchange_item>},
    {ITEM_GEM, rowOfId<get_gem_Info>},
    {ITEM_GIFT_PACK, rowOfId<get_gift_item>},
    {ITEM_FASHION, rowOfId<get_fashion_item>},
    {ITEM_FURNITURE, rowOfId<home_item_xml_data>},
    {ITEM_HOME_MATERIAL, rowOfId<home_fur_qiwu>},
    {ITEM_PET_ITEM, rowOfId<get_pet_item>},
};

// The currencies and balances: the item-type table describes each.
constexpr int DESCRIBED_BY_TYPE[] = {
    ITEM_GOLD,        ITEM_ENERGY,         ITEM_FRIEND_LOVE,  ITEM_DIAMOND,          ITEM_TEAM_EXP,
    ITEM_HUFU,        ITEM_BRAND,          ITEM_SKILL_POINT,  ITEM_SWEEP_TOKEN,      ITEM_WAR_GOD_PILL,
    ITEM_AWAKE_STONE, ITEM_ZHANJIANG_COIN, ITEM_JADE_SEAL,    ITEM_VIP_EXP,          ITEM_UNIVERSAL_SOUL,
    ITEM_VITALITY,    ITEM_GUILD_COIN,     ITEM_TACTICS_COIN, ITEM_WAR_CONTRIBUTION, ITEM_VIP_LEVEL,
};

const ItemRows* rowsById(int type) {
    const auto found = std::ranges::find(ROWS_BY_ID, type, &ItemRows::type);
    return found == std::end(ROWS_BY_ID) ? nullptr : found;
}

}  // namespace

Record<ItemRecord> itemRecord(int type, int id) {
    // A listed type with an unknown id gives an empty record and does not fall through to the
    // item-type table.
    if (const ItemRows* rows = rowsById(type)) return rows->row(id);
    if (std::ranges::count(DESCRIBED_BY_TYPE, type) > 0) return game_item_xml_data(type);
    return nullptr;
}

bool itemIdNamesRow(int type) { return rowsById(type) != nullptr; }

bool isBagItemId(int id) {
    // The type is tested first, so finders run only for bag types, and the search ends at the
    // first one that has a row.
    return std::ranges::any_of(ROWS_BY_ID,
                               [id](const ItemRows& rows) { return isBagItemType(rows.type) && rows.row(id); });
}
