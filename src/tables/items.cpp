/*
 * Gives access to the item tables: the lookups go through `itemTables()` to the installed tables
 * and return a row, or an empty record for an unknown key. Those made with `loggedLookup` also
 * write a debug line for a missing id. `get_gift_item` narrows the row of `giftPack` to its
 * description, on which the tests for level, gem and home display rest.
 */
#include "tables/items.h"

#include "tables/logged_lookup.h"
#include "tables/read_area.h"

using tables::loggedLookup;

void tables::readItemTables(TableSet& set) { readArea<ItemTables>(set); }
const ItemTables& itemTables() { return tables::area<ItemTables>(); }

void ItemTables::afterDecode() {
    // `types` is not among the decoded FIELDS, so it is filled from the map key.
    for (auto& [type, record] : game_item_xml.game_item) record.types = type;
}

Record<ItemTypeRecord> game_item_xml_data(int type) { return lookup(itemTables().game_item_xml.game_item, type); }
Record<ItemRecord> currency_xml_data(int id) { return lookup(itemTables().currency_xml.currency, id); }
Record<ItemRecord> tables::_currency(int id) {
    return loggedLookup("currency_xml", itemTables().currency_xml.currency, id);
}
Record<ExpDrink> exp_drink_xml_data(int id) { return loggedLookup("exp_drink_xml", exp_drink_xml_all_data(), id); }
const std::map<int, ExpDrink>& exp_drink_xml_all_data() { return itemTables().exp_drink_xml.items; }
Record<ItemRecord> gold_brick_xml_data(int id) {
    return loggedLookup("gold_brick_xml", itemTables().gold_brick_xml.items, id);
}
Record<RandomChest> random_box_item(int id) { return lookup(itemTables().treasure_box_xml.items, id); }
Record<ExchangeItem> get_exchange_item(int id) { return lookup(itemTables().exchange_item_xml.items, id); }
Record<BenefitsCard> benefits_card_xml_data(int id) { return lookup(itemTables().benefits_card_xml.items, id); }

Record<GiftPack> giftPack(int id) { return lookup(itemTables().gift_package_xml.items, id); }

Record<GiftPackDesc> get_gift_item(int id) {
    const auto pack = giftPack(id);
    // Points into the pack's own row without copying it; a missing pack gives an empty record that
    // still carries the id.
    return {pack ? &pack->desc : nullptr, id};
}

bool get_gift_item_is_show_in_home(int id) {
    const auto pack = get_gift_item(id);
    return pack && pack->show_in_home == 1;
}

bool isGiftLevel(int id) {
    const auto pack = get_gift_item(id);
    return pack && pack->level != 0;
}

bool isGiftGem(int id) {
    const auto pack = get_gift_item(id);
    return pack && pack->gem != 0;
}

ItemTriples get_gift_item_list(int id) {
    constexpr int MOST_ROWS = 100;
    const auto& rows = giftPack(id)->data;
    ItemTriples contents;
    // With rows 1, 2 and 4, only the first two are read: the gap at 3 ends the loop.
    for (int position = 1; position <= MOST_ROWS && rows.contains(position); ++position) {
        const BagRow& row = rows.at(position);
        if (!isGiftGem(row.card_id)) contents.push_back(row.item());
    }
    return contents;
}

Record<BagRows> tables::_cardbag(std::string_view name) { return lookup(itemTables().showbag_xml.showbag_data, name); }
Record<BagRows> getExploreAward(int expeditionId) {
    // Expedition 3, for example, reads the bag `tanxianyulan3`.
    return tables::_cardbag(fmt::format("tanxianyulan{}", expeditionId));
}

// Keeps order and duplicates and, unlike `get_gift_item_list`, leaves diamond packs in.
ItemTriples itemsOf(const BagRows& rows) {
    ItemTriples items;
    for (const BagRow& row : rows) items.push_back(row.item());
    return items;
}
