/*
 * Inverts the stage and drop tables into an index from item to stages, which is empty until
 * build_item_source_tbl has run.
 */
#include "player/item_sources.h"

#include <set>

#include "base/state.h"
#include "tables/stages.h"

namespace {

struct ItemSources {
    ItemSourceIndex index;
};

}  // namespace

const ItemSourceIndex& g_items_source_tbl() { return state<ItemSources>().index; }

void build_item_source_tbl() {
    ByName<std::vector<int>> levelsOfBag;
    for (const auto& [chapterId, stages] : stageTables().level_xml.level_list) {
        for (const auto& [levelId, stage] : stages) levelsOfBag[stage.cardbag_id].push_back(levelId);
    }
    // The sets sort the stages and drop repeats: bags dropped in stages 5, 3 and 3, 9 give 3, 5,
    // 9.
    std::map<int, std::set<int>> levelsOfItem;
    for (const auto& [bag, rows] : stageTables().level_drop_xml.cardbag_data) {
        // A bag that no stage uses yields an empty list, so its items may stand in the index
        // without stages.
        const std::vector<int>& levels = levelsOfBag[bag];
        for (const BagRow& row : rows) levelsOfItem[row.card_id].insert(levels.begin(), levels.end());
    }
    ItemSourceIndex& index = state<ItemSources>().index;
    index.clear();
    for (const auto& [itemId, levels] : levelsOfItem) index[itemId].assign(levels.begin(), levels.end());
}
