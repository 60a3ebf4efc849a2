/*
 * Describes furniture pieces, the recipes that make them and the wood that recycling gives back.
 * Recipes and recycling rows refer to a piece by item type and id, while the piece's own row is
 * keyed by id.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tables/items.h"

// The common item columns are read from the same row as `position`, not from a nested object.
struct FurnitureItem : ItemRecord {
    std::string position;  // the building it belongs to
    FIELDS(inlined(common()), position)
};

struct FurnitureRecipe {
    int furniture_item_type = 0;
    int furniture_item_id = 0;
    int equip_type = 0;  // the kind of slot it fits
    int wood_item_num = 0;
    FIELDS(furniture_item_type, furniture_item_id, equip_type, wood_item_num)
};

struct FurnitureRecovery {
    // The lookup matches only the furniture's type and id; its amount plays no part.
    ItemTriple furniture, wood;
    FIELDS(group(furniture, "furniture_item_type", "furniture_item_id", "furniture_item_num"),
           group(wood, "wood_item_type", "wood_item_id", "wood_item_num"))
};

struct FurnitureWorkshop {
    struct Info {
        ItemTriple refreshCost;
        FIELDS(group(refreshCost, "consume_item_type", "consume_item_id", "consume_item_num"))
    } info;
    std::vector<FurnitureRecovery> furniture_recovery;
    // Text keys sort as text, so "10" comes before "2". That order decides which recipe is found
    // first if two make the same piece.
    std::map<std::string, std::map<std::string, FurnitureRecipe>> furniture_create;
    FIELDS(info, furniture_recovery, furniture_create)
};

struct HomeItemTables {
    struct Workshop {
        FurnitureWorkshop furniture;
        FIELDS(furniture)
    } home_furniture_xml;
    ItemFamilyTable<FurnitureItem> home_furnitureitem_xml;
    ItemFamilyTable<> home_item_xml;
    FIELDS(home_furniture_xml, home_furnitureitem_xml, home_item_xml)
};

const HomeItemTables& homeItemTables();

// A furniture piece, despite the name.
Record<FurnitureItem> home_item_xml_data(int furnitureId);
// A curio or a material.
Record<ItemRecord> home_fur_qiwu(int itemId);
Record<FurnitureRecipe> getFurByTypeAndID(int type, int id);
// The wood that recycling one piece returns.
std::optional<int> getHomeRecovery(int type, int id);
