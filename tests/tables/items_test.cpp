#include "tables/items.h"

#include "base/item_type.h"
#include "base/log.h"
#include "engine/audit/picture_looks.h"
#include "support/fresh_state.h"
#include "tables/equipment.h"
#include "tables/references.h"

#include <map>

void checkItemReferences() {
    references::allItems("items", itemTables());
    for (const auto& [id, chest] : itemTables().treasure_box_xml.items) references::dropBag(chest.name, chest.cardbag);
    for (const auto& [id, pack] : itemTables().gift_package_xml.items) {
        EXPECT_TRUE(getIDSegment(ITEM_GIFT_PACK).contains(id)) << id;
        if (pack.card_bag) references::dropBag(pack.desc.name, *pack.card_bag);
    }
}

namespace {

using ItemLookups = WithTables;

// No two of the pictures look alike to a player who sees them side by side.
void expectTellApart(const std::vector<std::string>& pictures) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_FALSE(audit::lookAlike(audit::lookOf(pictures[i]), audit::lookOf(pictures[j])))
                << pictures[i] << " | " << pictures[j];
        }
    }
}

TEST_F(ItemLookups, ATypeRecordKnowsItsTypeAndDefaultsToWhite) {
    EXPECT_EQ(game_item_xml_data(ITEM_GOLD)->types, ITEM_GOLD);
    EXPECT_EQ(game_item_xml_data(ITEM_DIAMOND)->color, 14);
    EXPECT_EQ(game_item_xml_data(ITEM_EXP_DRINK)->color, 1);
    EXPECT_FALSE(game_item_xml_data(ITEM_VIP_LEVEL));
    EXPECT_TRUE(itemExists({ITEM_EXCHANGE, 8004}));
    EXPECT_FALSE(itemExists({ITEM_RANDOM_BOX, 8004}));
}

TEST_F(ItemLookups, APacksContentsEndAtAGapAndLeaveOutDiamondPacks) {
    editTables<ItemTables>().gift_package_xml.items[10900].data = {
        {1, {8, 1001, 5}}, {2, {35, 10105, 1}}, {3, {2, 2000, 2}}, {5, {11, 1004, 9}}};
    EXPECT_EQ(get_gift_item_list(10900), (ItemTriples{{8, 1001, 5}, {2, 2000, 2}}));
    EXPECT_THROW(get_gift_item_list(10999), Error);

    EXPECT_TRUE(isGiftLevel(10003));
    EXPECT_FALSE(isGiftLevel(10900));
    EXPECT_TRUE(get_gift_item_is_show_in_home(10601));
    EXPECT_FALSE(get_gift_item_is_show_in_home(10999));
}

TEST_F(ItemLookups, AMissingCurrencyIsLoggedOnlyInDebugStatus) {
    setDebugStatus(false);
    EXPECT_FALSE(tables::_currency(999));
    setDebugStatus(true);
    EXPECT_EQ(tables::_currency(1004)->name, "KC");
    EXPECT_FALSE(tables::_currency(999));
    EXPECT_THAT(logLines, testing::ElementsAre(testing::HasSubstr("@@@@@@@@@@ currency_xml error : id = 999")));
}

// Siblings that a player tells apart by their pictures: the four restore stones stand side by side in the hero's
// restore dialog, each beast's seal unlocks its own beast, each treasure map leads to its own place, the two draw
// tokens draw from different pools, and a rare or high amulet chest of a colour holds more than the plain one.
TEST_F(ItemLookups, SiblingItemsHavePicturesOfTheirOwn) {
    const std::vector<std::vector<int>> siblings{
        {8000, 8001, 8002, 8003},
        {8007, 8008, 8062, 8063},
        {8303, 8304, 8305},
        {8004, 8090},
        {8311, 8312, 8313, 8314, 8315, 8316, 8317, 8318, 8319, 8320, 8323, 8324}};
    for (const std::vector<int>& ids : siblings) {
        std::vector<std::string> icons;
        for (const int id : ids) icons.push_back("images/item/" + get_exchange_item(id)->icon);
        expectTellApart(icons);
    }
}

// The awakening pieces and their fragments: one of each piece of gear, shared or a hero's own, several of which are
// spears, all drawn apart.
TEST_F(ItemLookups, EachAwakeningPieceAndFragmentHasAPictureOfItsOwn) {
    for (const auto* family :
         {&equipmentTables().equipment_star_material_xml, &equipmentTables().equipment_fragment_xml}) {
        std::vector<std::string> icons;
        for (const auto& [id, item] : family->items) icons.push_back("images/item/" + item.icon);
        expectTellApart(icons);
    }
}

// The hero materials of one grade lie side by side in the bag and the stores: four stones, each for a hero of the
// attack, defence or support kind, which the crest in the picture's corner tells.
TEST_F(ItemLookups, TheHeroMaterialsOfAGradeHavePicturesOfTheirOwn) {
    std::map<int, std::vector<std::string>> byGrade;
    for (const auto& [id, item] : equipmentTables().color_material_xml.items)
        byGrade[item.color].push_back("images/item/" + item.icon);
    ASSERT_FALSE(byGrade.empty());
    for (const auto& [grade, icons] : byGrade) expectTellApart(icons);
}

}  // namespace
