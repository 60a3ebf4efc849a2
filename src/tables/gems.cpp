/*
 * Finds the row of a gem socket's level and works out which lower gems can be combined into a
 * wanted one, following the combine recipes downwards.
 */
#include "tables/gems.h"

#include <algorithm>

#include "base/item_type.h"

Record<GemLevel> gemLevelRow(int slot, int socket, int level) {
    const Record<GemSockets> sockets = get_quip_gem(slot);
    // Checked first because at() throws on a missing key.
    if (!sockets || !sockets->contains(socket)) return {};
    return atPosition(sockets->at(socket), level);
}

ItemTriples gemsToCombine(int gemId, const std::function<std::int64_t(int gemId)>& held) {
    const auto& recipes = equipmentTables().fragment_combine_xml.items;
    ItemTriples used;
    // Each round goes one gem lower and turns what is still missing into that gem. If both recipes
    // consume 3 and 2 of the next lower gem are held, those 2 are taken, 1 stays missing, and 3 of
    // the gem below are needed.
    for (std::int64_t missing = 1; missing > 0;) {
        const auto recipe = std::ranges::find_if(recipes, [gemId](const auto& entry) {
            return entry.second.product.type == ITEM_GEM && entry.second.product.id == gemId;
        });
        // No recipe makes this gem, so the rest can't be covered; the gems gathered so far are
        // dropped rather than returned as a partial answer.
        if (recipe == recipes.end()) return {};
        gemId = recipe->first;
        missing *= recipe->second.consume_num;
        const std::int64_t taken = std::min(missing, held(gemId));
        if (taken > 0) used.push_back({ITEM_GEM, gemId, taken});
        missing -= taken;
    }
    return used;
}
