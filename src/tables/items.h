#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "base/found.h"
#include "base/item_triple.h"

// What every family's items have. A family with more derives from it and lists `inlined(common())`.
struct ItemRecord {
    std::string name;
    std::string icon;  // "images/item/" + icon + ".png"
    std::string desc;
    int color = 1;
    int sell_price = 0;
    FIELDS(name, icon, desc, color, sell_price)

    ItemRecord& common() { return *this; }
};

// The shape of most item tables.
template <class Item = ItemRecord>
struct ItemFamilyTable {
    std::map<int, Item> items;
    FIELDS(items)
};

struct ItemTypeRecord : ItemRecord {
    int types = 0;  // the row's key
};

struct ExpDrink : ItemRecord {
    enum class Target { Hero = 1, Pet = 2 };
    Target target = Target::Hero;
    int value = 0;  // experience for each unit
    FIELDS(inlined(common()), target, value)
};

struct RandomChest : ItemRecord {
    std::string cardbag;  // a drop bag, of which the server draws `times` rows
    int times = 0;
    FIELDS(inlined(common()), cardbag, times)
};

struct ExchangeItem : ItemRecord {
    bool combine = false;
    bool use = false;  // opens the exchange list `shop`
    std::string shop;
    std::optional<int> jump;
    std::optional<std::string> mapBgKey;  // a treasure map: the prefix of its pieces' pictures
    bool amulet = false;
    bool red_bag = false;
    std::optional<int> hongbaoyu_id;
    FIELDS(inlined(common()), combine, use, shop, jump, mapBgKey, amulet, red_bag, hongbaoyu_id)
};

// A row of a preview bag, a drop bag or a gift pack.
struct BagRow {
    int item_type = 0;
    int card_id = 0;  // the item id
    std::int64_t num = 0;
    int weight = 0;  // drop bags: out of 10000
    FIELDS(item_type, card_id, num, weight)

    ItemTriple item() const { return {item_type, card_id, num}; }
    bool operator==(const BagRow&) const = default;
};

using BagRows = std::vector<BagRow>;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct GiftPackDesc : ItemRecord {
    int level = 0;  // the team level that opens it
    int time = 0;
    int gem = 0;  // not 0: a diamond pack, which lists of contents leave out
    int show_in_home = 0;
    std::optional<std::string> open_date_time;
    std::optional<int> day;
    bool batch_use = false;
    FIELDS(inlined(common()), level, time, gem, show_in_home, open_date_time, day, batch_use)

    bool isTimed() const { return time > 0 || open_date_time || day; }
};

struct GiftPack {
    GiftPackDesc desc;
    std::map<int, BagRow> data;           // read from 1 up to the first gap
    std::optional<std::string> card_bag;  // the drop bag of its random contents
    FIELDS(desc, data, card_bag)
};

struct BenefitsCard : ItemRecord {
    std::string sender, title, content;  // the renewal reminder
    FIELDS(inlined(common()), sender, title, content)
};

struct ConsumeStep {
    int price = 0;
    int currency = 0;
    FIELDS(price, currency)
};

struct ItemTables {
    struct {
        std::map<int, ItemTypeRecord> game_item;
        FIELDS(game_item)
    } game_item_xml;
    struct {
        std::map<int, ItemRecord> currency;
        FIELDS(currency)
    } currency_xml;
    ItemFamilyTable<ExpDrink> exp_drink_xml;
    ItemFamilyTable<> gold_brick_xml;
    ItemFamilyTable<RandomChest> treasure_box_xml;
    ItemFamilyTable<ExchangeItem> exchange_item_xml;
    ItemFamilyTable<GiftPack> gift_package_xml;
    ItemFamilyTable<BenefitsCard> benefits_card_xml;
    struct {
        ByName<BagRows> showbag_data;
        FIELDS(showbag_data)
    } showbag_xml;
    struct {
        std::map<int, std::vector<ConsumeStep>> consume_data;
        FIELDS(consume_data)
    } consume_xml;
    struct {
        std::map<int, ItemRecord> zixuan_item;
        FIELDS(zixuan_item)
    } zixuan_item_xml;
    FIELDS(game_item_xml, currency_xml, exp_drink_xml, gold_brick_xml, treasure_box_xml, exchange_item_xml,
           gift_package_xml, benefits_card_xml, showbag_xml, consume_xml, zixuan_item_xml)

    void afterDecode();
};

const ItemTables& itemTables();

Record<ItemTypeRecord> game_item_xml_data(int type);
Record<ItemRecord> currency_xml_data(int id);
namespace tables {
Record<ItemRecord> _currency(int id);
}  // namespace tables
Record<ExpDrink> exp_drink_xml_data(int id);
const std::map<int, ExpDrink>& exp_drink_xml_all_data();
Record<ItemRecord> gold_brick_xml_data(int id);
Record<RandomChest> random_box_item(int id);
Record<ExchangeItem> get_exchange_item(int id);
Record<BenefitsCard> benefits_card_xml_data(int id);

Record<GiftPack> giftPack(int id);
Record<GiftPackDesc> get_gift_item(int id);
bool get_gift_item_is_show_in_home(int id);
bool isGiftLevel(int id);
bool isGiftGem(int id);
// The fixed contents without the diamond packs among them. The pack must exist.
ItemTriples get_gift_item_list(int id);

namespace tables {
Record<BagRows> _cardbag(std::string_view name);
}  // namespace tables
Record<BagRows> getExploreAward(int expeditionId);
ItemTriples itemsOf(const BagRows& rows);
