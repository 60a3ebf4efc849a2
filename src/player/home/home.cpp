/*
 * Answers questions about the homestead from the player's stored furniture, curio exchanges and
 * expedition teams. Furniture drives much of it: pieces are sorted into bags as they arrive, and
 * only those placed in a slot count towards a building's level or shorten expeditions. That
 * shortening passes from findReduceTime through expeditionSeconds to hasFinished. AddHomeBagData
 * only appends, so a full list must go through InitHomeBagData or its pieces would be held twice.
 */
#include "player/home/home.h"

#include <fmt/core.h>

#include "base/number.h"
#include "base/server_time.h"
#include "player/items.h"
#include "tables/homestead.h"

namespace {

constexpr int EQUIP_TYPES_A_BUILDING = 3;
constexpr int TIME_REDUCTION_PROPERTY = 14;

// Whether the workshop still asks before recycling a piece.
struct RecycleConfirmation {
    bool recoverNotice = true;
};

const std::vector<HomeLevelRow>& levelsOf(FurnitureBag building) {
    const HomesteadTables& tables = homesteadTables();
    if (building == FurnitureBag::Garden) return tables.home_garden_xml.garden.garden_level;
    if (building == FurnitureBag::CurioMarket) return tables.home_exchange_xml.store.explore_level;
    // Any building other than the garden and the curio market uses the expedition levels.
    return tables.home_explore_xml.explore.explore_level;
}

template <class Measure>
int sumOverPlaced(const std::vector<FurnitureRow>& pieces, Measure measure) {
    double sum = 0;
    for (const FurnitureRow& piece : pieces) sum += piece.m_iBuildSlotID > 0 ? std::invoke(measure, piece) : 0;
    // Rounds down once, after adding, so fractions of several pieces can make up a whole: 0.5 and
    // 0.5 count as 1.
    return floorToInt(sum);
}

double timeReductionOf(const FurnitureRow& piece) {
    // Both attributes of a piece may be time reductions, and then both count.
    return (piece.m_iAttrType1 == TIME_REDUCTION_PROPERTY ? piece.m_iAttrNum1 : 0.0) +
           (piece.m_iAttrType2 == TIME_REDUCTION_PROPERTY ? piece.m_iAttrNum2 : 0.0);
}

}  // namespace

HomeData& qxdata::Home() { return state<HomeData>(); }

void HomeData::setTodayVisitCount() {
    if (homeData) ++homeData->visitAllData.m_iVIsitCount;
}

Found<const GardenPlot> HomeData::getFieldInfoById(int plot) const {
    return findFirst(garden_.fieldListInfo, [plot](const GardenPlot& row) { return row.m_iLandID == plot; });
}

void HomeData::InitHomeBagData(const std::vector<FurnitureRow>& pieces) {
    m_homebaginfo = {};
    AddHomeBagData(pieces);
}

void HomeData::AddHomeBagData(const std::vector<FurnitureRow>& pieces) {
    for (const FurnitureRow& piece : pieces) {
        m_homebaginfo.front().push_back(piece);
        // Types 1 to 3 go to bag 1 and types 4 to 6 to bag 2. The division must round down: type 0
        // gives -1 + 1 = 0 and joins no building's bag, where cutting towards zero would put it in
        // bag 1. The front bag gets every piece regardless.
        const std::int64_t bag = floorDivide(piece.m_iEquipType - 1LL, EQUIP_TYPES_A_BUILDING) + 1;
        if (bag >= 1 && bag < std::ssize(m_homebaginfo)) m_homebaginfo[bag].push_back(piece);
    }
}

std::string HomeData::getPropName(int propertyType) const {
    const auto property = lookup(getHomeProName(), propertyType);
    return property ? property->name : "";
}

HomeBuildingLevel HomeData::getBuildInfo(FurnitureBag building, std::optional<int> environment) const {
    const int points = environment.value_or(sumOverPlaced(getHomeFurnitureBagData(building), &FurnitureRow::m_iEnvExp));
    const std::vector<HomeLevelRow>& levels = levelsOf(building);
    // Each row's env_exp is what it takes to leave that level, and next is their running sum. With
    // rows of 10, 20 and 30 and 15 points, level 1 ends at 10 and level 2 at 30, so the result is
    // level 2 and "15/30". The first level is granted whatever the points; an empty table leaves
    // level 0.
    int level = 0, next = 0;
    while (level < std::ssize(levels) && (level == 0 || points >= next)) next += levels[level++].env_exp;
    if (points >= next && !levels.empty()) next -= levels.back().env_exp;
    return {atPosition(levels, level), level, fmt::format("{}/{}", points, next)};
}

ItemTriples HomeData::refreshNeedExcQiWuList() const {
    ItemTriples lacking;
    for (const CurioExchange& exchange : getHomeQiWuMarketData()) {
        // A curio that two exchanges ask for is listed twice.
        std::ranges::copy_if(exchange.curios, std::back_inserter(lacking),
                             [](const ItemTriple& curio) { return qxdata::Items().getCount(curio.id) == 0; });
    }
    return lacking;
}

bool HomeData::getRecoverNotice() const { return state<RecycleConfirmation>().recoverNotice; }
void HomeData::setRecoverNotice(bool recoverNotice) { state<RecycleConfirmation>().recoverNotice = recoverNotice; }

void HomeData::InitHomeExploreData(const std::vector<ExploreChapterRecord>& teams) {
    // The list must be long enough before the copy, which writes over existing elements only. It
    // never shrinks: if four teams are held and two arrive, the first two are replaced and the
    // others stay.
    m_homeexplorelist.resize(std::max(m_homeexplorelist.size(), teams.size()));
    std::ranges::copy(teams, m_homeexplorelist.begin());
}

Found<const ExploreChapterRecord> HomeData::getExistExplore(int area) const {
    return findFirst(m_homeexplorelist, [area](const ExploreChapterRecord& team) { return team.m_iBuildID == area; });
}

int HomeData::getTodayHero(int position) const {
    // Goes by place in the list, counted from 1, while getExistExplore searches by area.
    const auto team = atPosition(m_homeexplorelist, position);
    return team ? team->m_iLuckyHero : 0;
}

double HomeData::findReduceTime() const {
    // Pieces give hundredths of a percent: a sum of 1250 makes 12.5.
    return sumOverPlaced(getHomeFurnitureBagData(FurnitureBag::Expeditions), timeReductionOf) / 100.0;
}

std::int64_t HomeData::expeditionSeconds(int area) const {
    // With a reduction of 12.5, an area of 3600 seconds takes 3600 * 87.5 / 100 = 3150.
    return floorToInteger(getChapterInfoById(area)->time * (100 - findReduceTime()) / 100);
}

bool HomeData::hasFinished(const ExploreChapterRecord& team) const {
    // The start time is tested first, so a team that has not set out needs no valid area. The
    // duration uses the furniture placed now, so moving a piece also shifts the end of a running
    // expedition.
    return team.m_iStartTime > 0 && getServerTime() - team.m_iStartTime >= expeditionSeconds(team.m_iBuildID);
}

std::vector<int> HomeData::getAllDispatchedHeros(std::vector<int> ownedHeroes) {
    for (ExploreChapterRecord& team : m_homeexplorelist) {
        // Returns the given heroes minus those who are out. A team with no start time is at home,
        // so its stored hero list is emptied for good, not just skipped.
        if (team.m_iStartTime == 0) team.m_vecHeroID = {};
        for (const int hero : team.m_vecHeroID) std::erase(ownedHeroes, hero);
    }
    return ownedHeroes;
}
