/*
 * Follows homestead, workshop and expedition rows to the items, stages, heroes and bags they name,
 * then pins sample results of the building, garden, furniture, curio and expedition lookups.
 */
#include "tables/homestead.h"

#include "base/item_type.h"
#include "support/fresh_state.h"
#include "tables/home_items.h"
#include "tables/references.h"

void checkHomesteadReferences() {
    references::allItems("homestead", homesteadTables());
    references::allItems("workshop", homeItemTables());
    for (const auto& [id, piece] : homeItemTables().home_furnitureitem_xml.items) {
        EXPECT_TRUE(getFurByTypeAndID(ITEM_FURNITURE, id) && getHomeRecovery(ITEM_FURNITURE, id)) << piece.name;
    }
    for (const GardenPlant& plant : getPlantList()) references::item(plant.name, {plant.plant_type, plant.plant_id, 1});
    // Sites are walked by position, while their bag names and chapter rewards are numbered from 1,
    // so id runs beside the loop. It is raised at its last use, in the reward lookup; raising it
    // sooner would pair a site with the next site's reward.
    for (int id = 1; const ExpeditionSite& site : getExploreList()) {
        references::stage(site.info.name, site.info.condition.num);
        references::showBag(site.info.name, fmt::format("tanxianyulan{}", id));
        EXPECT_TRUE(getExploreChapterReward(id++)) << site.info.name;
        for (const auto& [cardId, unused] : site.heros) references::hero(site.info.name, cardId);
    }
}

namespace {

using HomesteadLookups = WithTables;

TEST_F(HomesteadLookups, ReviewModeOpensEveryBuilding) {
    EXPECT_EQ(getBuildOpenLevel(HOME_CURIO_MARKET, false), 40);
    EXPECT_EQ(getBuildOpenLevel(HOME_CURIO_MARKET, true), 1);
    EXPECT_FALSE(getBuildOpenLevel(9, false));
}

TEST_F(HomesteadLookups, GardenLevelsAndPlantsCountFromOne) {
    // Level 0 gives nothing, yet a level past the table throws, as 11 does below.
    EXPECT_EQ(getGardenAddSpeed(0) + getGardenReserves(0), 0);
    EXPECT_EQ(getGardenAddSpeed(3), 1000);
    EXPECT_EQ(getGardenReserves(10), 14);
    EXPECT_THROW(getGardenReserves(11), Error);
    EXPECT_EQ(getPlantByTypeId(ITEM_HOME_MATERIAL, 13902), 3);
    // The id alone is not enough: with another type the same 13902 is no plant. Positions start at
    // 1, which leaves 0 free to mean not found.
    EXPECT_EQ(getPlantByTypeId(ITEM_GOLD, 13902), 0);
    EXPECT_EQ(getLandOpenInfo(4)->condition.type, HomeConditionType::SilverCard);
}

TEST_F(HomesteadLookups, FurnitureFitsTheSlotsOfItsOwnBuilding) {
    EXPECT_EQ(getFurType(HOME_GARDEN, 5), 2);
    EXPECT_EQ(getFurType(HOME_CURIO_MARKET, 1), 4);
    EXPECT_EQ(getFurType(HOME_EXPEDITIONS, 9), 9);
    EXPECT_EQ(getFurType(HOME_PLACEMENT, 1), 0);
    EXPECT_EQ(getFurByTypeAndID(ITEM_FURNITURE, 12031)->equip_type, 4);
    EXPECT_EQ(home_item_xml_data(12031)->position, "Chợ Kỳ Vật");
    EXPECT_EQ(getHomeRecovery(ITEM_FURNITURE, 12010), 2000);
    // Furniture lookups match the type as well as the id, so 12010 under another type gives
    // neither a recovery value nor a piece.
    EXPECT_FALSE(getHomeRecovery(ITEM_HOME_MATERIAL, 12010) || getFurByTypeAndID(ITEM_HOME_MATERIAL, 12010));
}

TEST_F(HomesteadLookups, EveryCurioBelongsToTheSetThatItsDescriptionNames) {
    for (int id = 13001; id <= 13042; ++id) {
        // Goes from the curio's id to its set number and from there to the set's row, whose
        // type_name must open the curio's description.
        const auto set = getHomeQiWuConsumeByID(getQiWuType(ITEM_HOME_MATERIAL, id).value());
        EXPECT_THAT(home_fur_qiwu(id)->desc, testing::StartsWith("[Kỳ vật-" + set->type_name + "]"));
    }
    EXPECT_FALSE(getQiWuType(home_wood_type, home_wood_id));
}

TEST_F(HomesteadLookups, AGoalKeepsItsConditionsInOrder) {
    const auto& conditions = getExploreList().at(0).build_achieve[1].conditions;
    // Both conditions are indexed below without a bounds check, so a wrong count has to end the
    // test here.
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[0].num, 2);
    EXPECT_EQ(conditions[1].type, HomeConditionType::HeroStar);
    EXPECT_EQ(conditions[1].num, 4);
    EXPECT_EQ(getChapterInfoById(1)->time, 21600);
    EXPECT_FALSE(getChapterInfoById(0));
}

}  // namespace
