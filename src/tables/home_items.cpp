/*
 * Finds furniture, curios, recipes and recycling returns in the home item tables. Items are looked
 * up by id, but recipes and returns are searched by item type and id.
 */
#include "tables/home_items.h"

#include "tables/read_area.h"

void tables::readHomeItemTables(TableSet& set) { readArea<HomeItemTables>(set); }
const HomeItemTables& homeItemTables() { return tables::area<HomeItemTables>(); }

Record<FurnitureItem> home_item_xml_data(int furnitureId) {
    return lookup(homeItemTables().home_furnitureitem_xml.items, furnitureId);
}

Record<ItemRecord> home_fur_qiwu(int itemId) { return lookup(homeItemTables().home_item_xml.items, itemId); }

Record<FurnitureRecipe> getFurByTypeAndID(int type, int id) {
    // The map keys are not the item's type and id, so all groups are walked until the first match.
    for (const auto& [groupKey, recipes] : homeItemTables().home_furniture_xml.furniture.furniture_create) {
        for (const auto& [key, recipe] : recipes) {
            if (recipe.furniture_item_type == type && recipe.furniture_item_id == id) return &recipe;
        }
    }
    return {};
}

std::optional<int> getHomeRecovery(int type, int id) {
    for (const FurnitureRecovery& row : homeItemTables().home_furniture_xml.furniture.furniture_recovery) {
        // An empty result means the piece has no recycling row, which differs from a return of 0.
        if (row.furniture.type == type && row.furniture.id == id) return static_cast<int>(row.wood.amount);
    }
    return {};
}
