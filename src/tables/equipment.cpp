/*
 * Loads the equipment tables, completes them once decoded and answers lookups on them. Growth is
 * stored by hero kind and slot, and a kind may borrow its steps from another, while single heroes
 * can have steps of their own that take precedence. The remaining getters find materials,
 * fragments, gems and recipes by id.
 */
#include "tables/equipment.h"

#include "base/item_type.h"
#include "tables/heroes.h"
#include "tables/logged_lookup.h"
#include "tables/read_area.h"
#include "tables/shared_rows.h"

void tables::readEquipmentTables(TableSet& set) { readArea<EquipmentTables>(set); }
const EquipmentTables& equipmentTables() { return tables::area<EquipmentTables>(); }

void EquipmentTables::afterDecode() {
    auto& kinds = hero_equipment_xml.hero_equipment_config;
    for (auto& [kind, slots] : kinds) {
        for (auto& [slot, growth] : slots) {
            // A row whose like is 0 stands by itself; otherwise like names the kind to borrow
            // from, in the same slot.
            if (growth.like == 0) continue;
            const auto modelKind = lookup(kinds, growth.like);
            // Tested before at(slot) below, so a wrong reference is reported with the table and
            // the borrowing kind.
            if (!modelKind || !modelKind->contains(slot)) tables::failOnMissingModel("hero_equipment_xml", kind);
            tables::fillFrom(modelKind->at(slot), growth, &EquipGrowth::level, &EquipGrowth::rank, &EquipGrowth::star);
        }
    }
}

// The table may name the two costs in either order.
void GemLevel::afterDecode() {
    // After this, gem holds the gem cost whichever came first in the row, so readers needn't test
    // the type.
    if (gem.type != ITEM_GEM) std::swap(gem, coins);
}

// The hero kind must be in the table, since its row is dereferenced at once; only the slot may be
// missing.
Record<EquipGrowth> equip_data(int iCardType, int iEquipType) {
    return lookup(*lookup(equipmentTables().hero_equipment_xml.hero_equipment_config, iCardType), iEquipType);
}

Record<EquipSteps> equip_personal_data(int iCardID, int iEquipType) {
    return lookup(*lookup(equipmentTables().hero_personal_xml.hero_personal_config, iCardID), iEquipType);
}

Record<EquipStep> equipStarStep(int cardId, int slot, int star) {
    const auto own = equip_personal_data(cardId, slot);
    // A hero with personal steps for the slot uses only those: a star past their end isn't looked
    // up in the list of the hero's kind.
    return atPosition(own ? *own : equip_data(card_xml_data(cardId)->card_type, slot)->star, star);
}

Record<EquipLevelLimit> equip_level_limit(int iAscandLevel) {
    return atPosition(equipmentTables().hero_equipment_level_limit_xml.hero_equipment_level_limit, iAscandLevel);
}

Record<GemSockets> get_quip_gem(int iEuipID) {
    return lookup(equipmentTables().equipment_jewel_xml.equipment_jewel_config, iEuipID);
}

Record<ItemRecord> color_material_xml_data(int id) {
    return tables::loggedLookup("color_material_xml", equipmentTables().color_material_xml.items, id);
}

Record<ItemRecord> equip_color_item(int iItemID) {
    return lookup(equipmentTables().equipment_color_material_xml.items, iItemID);
}

Record<ItemRecord> equip_star_item(int iItemID) {
    return lookup(equipmentTables().equipment_star_material_xml.items, iItemID);
}

Record<ItemRecord> chip_item(int iItemID) { return lookup(equipmentTables().equipment_fragment_xml.items, iItemID); }
Record<ItemRecord> get_gem_Info(int iGemID) { return lookup(equipmentTables().jewel_xml.items, iGemID); }
Record<CombineRecipe> combine_data(int id) { return lookup(equipmentTables().fragment_combine_xml.items, id); }

int get_comsume_num(int type, int id) {
    // Recipes are keyed by what they consume, so finding one by its product takes a scan. The
    // first match decides, and 0 means that no recipe makes the item.
    for (const auto& [consumed, recipe] : equipmentTables().fragment_combine_xml.items) {
        if (recipe.product.type == type && recipe.product.id == id) return recipe.consume_num;
    }
    return 0;
}
