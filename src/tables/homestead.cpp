/*
 * Answers questions about the homestead's buildings, garden, curio market and expeditions from one
 * loaded table area. Small helpers reach the root of each table, and the public functions pick a
 * row by position or key. Positions for plots, plants, exchange sets and sites count from 1. Some
 * functions return records or optionals for the caller to check, while others dereference at once
 * and need a valid argument.
 */
#include "tables/homestead.h"

#include "tables/read_area.h"

void tables::readHomesteadTables(TableSet& set) { readArea<HomesteadTables>(set); }
const HomesteadTables& homesteadTables() { return tables::area<HomesteadTables>(); }

namespace {

const HomeMain& home() { return homesteadTables().home_main_xml.home; }
const HomeGarden& garden() { return homesteadTables().home_garden_xml.garden; }
const CurioMarket& market() { return homesteadTables().home_exchange_xml.store; }
const HomeExpeditions& expeditions() { return homesteadTables().home_explore_xml.explore; }

}  // namespace

std::optional<int> getBuildOpenLevel(int building, bool reviewMode) {
    // Comes before the lookup, so in review mode even a building without a row opens at level 1.
    if (reviewMode) return 1;
    const auto row = lookup(home().builds, building);
    return row ? std::optional(row->open_level) : std::nullopt;
}

const HomeVisitSettings& getVisitCount() { return home().build_visit.info; }
const std::vector<HomeVisitAward>& getVisitInfo() { return home().build_visit.visit_awards; }
const ItemTriples& getVisitedInfo() { return home().build_visit.visited_awards.awards; }
const std::map<int, FurnitureProperty>& getHomeProName() {
    return homesteadTables().home_addition_xml.root.property_name;
}
const HomeBubbles& get_home_bubble() { return homesteadTables().home_bubble_tip.bubble_tip; }

int getFurType(int building, int slot) {
    switch (building) {
        // Each building keeps its own slot list. The slot must exist there, because the row is
        // dereferenced without a check.
        case HOME_GARDEN: return atPosition(garden().garden_slots, slot)->equip_type;
        case HOME_CURIO_MARKET: return atPosition(market().store_slots, slot)->equip_type;
        case HOME_EXPEDITIONS: return atPosition(expeditions().explore_slots, slot)->equip_type;
        default: return 0;
    }
}

// Level 1 is the first row, so level 0 has none to read and is answered here. Any other level must
// be in the table.
int getGardenAddSpeed(int level) { return level == 0 ? 0 : atPosition(garden().garden_level, level)->add_speed; }
int getGardenReserves(int level) { return level == 0 ? 0 : atPosition(garden().garden_level, level)->reserves; }
Record<HomeUnlock> getLandOpenInfo(int plot) { return atPosition(garden().garden_land, plot); }
const std::vector<GardenPlant>& getPlantList() { return garden().garden_plant; }
Record<GardenPlant> getTargetPlant(int plant) { return atPosition(getPlantList(), plant); }
// Needs a valid plant position, unlike getTargetPlant, whose result can be checked first.
int getPlantGrowSpeed(int plant) { return getTargetPlant(plant)->grow_speed; }

int getPlantByTypeId(int type, int id) {
    const auto plant = getTargetPlantTypeID(type, id);
    // The record refers to a row inside the plant list, so subtracting the list's start gives its
    // index. The third plant has index 2 and returns 3, leaving 0 free to mean no match. A record
    // of a copied row would break this.
    return plant ? static_cast<int>(&*plant - getPlantList().data()) + 1 : 0;
}

Record<GardenPlant> getTargetPlantTypeID(int type, int id) {
    return findFirst(getPlantList(),
                     [&](const GardenPlant& row) { return row.plant_type == type && row.plant_id == id; });
}

const std::vector<CurioExchange>& getHomeQiWuMarketData() { return market().exchanges; }
Record<CurioExchange> getHomeQiWuConsumeByID(int set) { return atPosition(market().exchanges, set); }

std::optional<int> getQiWuType(int type, int id) {
    // The amount is ignored, so a curio matches however many the exchange asks for.
    const auto isTheCurio = [&](const ItemTriple& curio) { return curio.type == type && curio.id == id; };
    // Counts from 1, so the result can be passed straight to getHomeQiWuConsumeByID. A curio
    // listed in several sets gives the first.
    for (int set = 1; const CurioExchange& exchange : market().exchanges) {
        if (findFirst(exchange.curios, isTheCurio)) return set;
        ++set;
    }
    return {};
}

const std::vector<HomeUnlock>& getLockList() { return expeditions().explore_team; }
const std::vector<ExpeditionSite>& getExploreList() { return expeditions().builds; }

Record<ExpeditionSiteInfo> getChapterInfoById(int site) {
    const auto row = atPosition(expeditions().builds, site);
    // Refers to the info inside the site's row and keeps the site number even when there is no
    // such row.
    return {row ? &row->info : nullptr, site};
}

// Award displays are keyed by site number instead of stored in order, so a site can exist without
// one.
Record<ExpeditionAwardShows> getExploreChapterReward(int site) { return lookup(expeditions().awardshow, site); }
