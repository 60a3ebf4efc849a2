#pragma once

#include <map>
#include <string>

#include "tables/attributes.h"
#include "tables/items.h"

inline constexpr int EQUIP_SLOTS = 6;
inline constexpr int EQUIP_WEAPON = 1;
inline constexpr int EQUIP_ARMOR = 2;
inline constexpr int MAX_EQUIP_STAR = 21;  // shown as 20

// A piece at one level, ascend level or star.
struct EquipStep {
    AttrBonuses attrs;       // totals
    ItemTriples consume;     // the price of the next step
    std::string name, icon;  // in star rows
    FIELDS(columns(attrs, "add_attr_type_#", "add_attr_num_#").upTo(5),
           columns(consume, "consume_item_type_#", "consume_item_id_#", "consume_item_num_#").upTo(6), name, icon)

    std::string iconPath() const { return "images/EquipItem/" + icon + ".png"; }
};

using EquipSteps = std::vector<EquipStep>;

// A hero kind's slot.
struct EquipGrowth {
    EquipSteps level, rank, star;
    int like = 0;  // the hero kind whose rows of this slot stand in for those left out
    FIELDS(level, rank, star, like)
};

struct EquipLevelLimit {
    int level_limit = 0;
    FIELDS(level_limit)
};

// A socket at one gem level.
struct GemLevel {
    AttrBonus attr;
    ItemTriple gem, coins;  // the price of reaching this level
    FIELDS(group(attr, "add_attr_type_1", "add_attr_num_1"),
           group(gem, "consume_item_type_1", "consume_item_id_1", "consume_item_num_1"),
           group(coins, "consume_item_type_2", "consume_item_id_2", "consume_item_num_2"))

    void afterDecode();
};

using GemSockets = std::map<int, std::vector<GemLevel>>;

struct CombineRecipe {
    int consume_item_type = 0;
    int consume_num = 0;
    ItemTriple product;
    FIELDS(consume_item_type, consume_num, group(product, "combine_item_type", "combine_item_id", "combine_item_num"))
};

struct EquipmentTables {
    struct {
        std::map<int, std::map<int, EquipGrowth>> hero_equipment_config;  // by hero kind, then by slot
        FIELDS(hero_equipment_config)
    } hero_equipment_xml;
    struct {
        std::map<int, std::map<int, EquipSteps>> hero_personal_config;  // by hero, then by slot
        FIELDS(hero_personal_config)
    } hero_personal_xml;
    struct {
        std::vector<EquipLevelLimit> hero_equipment_level_limit;
        FIELDS(hero_equipment_level_limit)
    } hero_equipment_level_limit_xml;
    struct {
        std::map<int, GemSockets> equipment_jewel_config;
        FIELDS(equipment_jewel_config)
    } equipment_jewel_xml;
    ItemFamilyTable<CombineRecipe> fragment_combine_xml;
    ItemFamilyTable<> color_material_xml, equipment_color_material_xml, equipment_star_material_xml,
        equipment_fragment_xml, jewel_xml;
    FIELDS(hero_equipment_xml, hero_personal_xml, hero_equipment_level_limit_xml, equipment_jewel_xml,
           fragment_combine_xml, color_material_xml, equipment_color_material_xml, equipment_star_material_xml,
           equipment_fragment_xml, jewel_xml)

    void afterDecode();
};

const EquipmentTables& equipmentTables();

Record<EquipGrowth> equip_data(int iCardType, int iEquipType);
// A hero's own star rows of a slot; nothing when it uses those of its kind.
Record<EquipSteps> equip_personal_data(int iCardID, int iEquipType);
// The hero's own row, else that of its kind; nothing past the last star.
Record<EquipStep> equipStarStep(int cardId, int slot, int star);
Record<EquipLevelLimit> equip_level_limit(int iAscandLevel);
Record<GemSockets> get_quip_gem(int iEuipID);

Record<ItemRecord> color_material_xml_data(int id);
Record<ItemRecord> equip_color_item(int iItemID);
Record<ItemRecord> equip_star_item(int iItemID);
Record<ItemRecord> chip_item(int iItemID);
Record<ItemRecord> get_gem_Info(int iGemID);

Record<CombineRecipe> combine_data(int id);  // by the item consumed
int get_comsume_num(int type, int id);       // by the product; 0 when nothing makes it
