/*
 * Covers the adventure's tables: that what they name exists, that the boards are laid out soundly,
 * and that lookups and decoded rows behave at their edges. The reference check is called by the
 * cross-reference test, while the cases below run on the sample tables or on small rows of their
 * own.
 */
#include "tables/adventure.h"

#include "base/binding.h"
#include "base/item_type.h"
#include "support/fresh_state.h"
#include "tables/references.h"

void checkAdventureReferences() {
    const AdventureConfig& config = adventureTables().qiyu_xml.qiyu_config;
    references::allItems("adventure", adventureTables());
    for (const auto& [id, board] : config.boards) {
        references::showBag(board.info.mapBg, board.info.award_preview);
        // The board names its map item by id alone, so the type and an amount of 1 are supplied
        // here.
        references::item(board.info.mapBg, {ITEM_EXCHANGE, board.info.cangbaotu_id, 1});
    }
    for (const auto& [id, furnace] : config.ronglian) references::showBag("furnace", furnace.award_preview);
    for (const auto& fuel : get_ronglian_item()) references::item("furnace", {fuel.item_type, fuel.item_id, 1});
    for (const auto& [id, guard] : config.baozangshouwei) {
        for (const auto& band : guard.bands) references::showBag("treasure guard", band.showbag);
    }
    for (const auto& [id, target] : config.pic_challenge) {
        // A target's id is either a robot's or a stage's. Those in the robot list are left to the
        // loop below, as looking them up as stages would report them wrongly.
        if (!adventureTables().qiyu_bots_xml.qiyu_config.pvpbotlist.contains(id)) references::stage(target.picId, id);
    }
    for (const auto& [id, robot] : adventureTables().qiyu_bots_xml.qiyu_config.pvpbotlist) {
        references::robot(robot);
        // A robot needs both an award group and a target under its own id.
        EXPECT_TRUE(get_baseaward(robot.reward_group) && getQiYuLevelTarget(id)) << robot.name;
    }
}

namespace {

using Adventure = WithTables;

TEST_F(Adventure, EveryBoardIsATreeOfNeighbouringCellsWithAnEventForEach) {
    EXPECT_EQ(get_gezi_position(1, 17)->pre_node, 0);
    EXPECT_EQ(get_gezi_position(1, 19)->pre_node, 17);
    for (const auto& [id, board] : adventureTables().qiyu_xml.qiyu_config.boards) {
        int starts = 0;
        for (const auto& [number, cell] : board.node) {
            starts += cell.pre_node == 0;
            // A `pre_node` of 0 marks the start, which has no cell before it to measure from. For
            // the others the two distances must add up to 1, which rules out diagonal steps as
            // well as gaps.
            if (cell.pre_node == 0) continue;
            const AdventureCell& before = *get_gezi_position(id, cell.pre_node);
            EXPECT_EQ(std::abs(cell.pos_x - before.pos_x) + std::abs(cell.pos_y - before.pos_y), 1);
        }
        EXPECT_EQ(starts, 1) << "board " << id;
        int events = 0;
        // A negative count adds nothing, so it cannot cancel out events of another entry. The sum
        // must match the number of cells, the start included.
        for (const auto& [name, entry] : board.qiyu_pool.at(200)) events += std::max(entry.count, 0);
        EXPECT_EQ(events, std::ssize(board.node)) << "board " << id;
    }
}

TEST_F(Adventure, AnIdWithoutARowIsLoggedAndFindsNothing) {
    EXPECT_FALSE(get_mapinfo(99));
    EXPECT_FALSE(get_gezi_position(99, 1));
    EXPECT_FALSE(get_gezi_position(1, 99));
    EXPECT_FALSE(get_hongyundangtou_conent(99));
    EXPECT_FALSE(get_ronglian_award(99));
    EXPECT_FALSE(get_miti_conent(99));
    // Each of the six lookups above must leave one line that holds the missing id, so another
    // lookup here needs the count raised.
    EXPECT_THAT(logLines, testing::AllOf(testing::SizeIs(6), testing::Each(testing::HasSubstr("99"))));
}

TEST_F(Adventure, OptionsAndOffersAreReadFromTheirNumberedColumns) {
    EXPECT_EQ(get_miti_conent(2)->answers.at(1), "Xích Thố");
    EXPECT_EQ(get_mingyun_conent(1)->outcomes.size(), 2u);
    EXPECT_EQ(get_jiaoyi_pool(1)->costs.size(), 2u);
    EXPECT_EQ(get_jiaoyi_pool(1)->goods.size(), 1u);
    const AdventureInsight::Offer& offer = get_jingjieganwu_cardlist(12)->offers.at(1);
    EXPECT_EQ(offer.reward, (ItemTriple{ITEM_HERO_SOUL, 12, 3}));
    EXPECT_EQ(offer.price, 150);
}

TEST_F(Adventure, ARewardGroupSkipsAMissingNumberWhereATradeEndsAtIt) {
    // One record serves both types, as each reads only the columns with its own prefix. Both lack
    // number 2 and have a whole number 3.
    const Value record = json(R"({"bonus_item_type_1": 8, "bonus_item_id_1": 0, "bonus_item_num_1": 5,
                                  "bonus_item_type_3": 11, "bonus_item_id_3": 0, "bonus_item_num_3": 7,
                                  "source_type_1": 8, "source_id_1": 1001, "source_amount_1": 5,
                                  "source_type_3": 11, "source_id_3": 1002, "source_amount_3": 7})");
    // An id of 0 is kept as a valid one: gold and diamonds are rewards without an id.
    EXPECT_EQ(decode<AdventureRewardGroup>(record, "group").rewards,
              (ItemTriples{{ITEM_GOLD, 0, 5}, {ITEM_DIAMOND, 0, 7}}));
    // The numbers survive beside the plain list, so the second reward is still found under 3.
    EXPECT_EQ(decode<AdventureRewardGroup>(record, "group").byNumber,
              (std::map<int, ItemTriple>{{1, {ITEM_GOLD, 0, 5}}, {3, {ITEM_DIAMOND, 0, 7}}}));
    // Stops at the missing 2, so the 7 diamonds under number 3 are not part of the price.
    EXPECT_EQ(decode<AdventureTrade>(record, "trade").costs, (ItemTriples{{ITEM_GOLD, 1001, 5}}));
}

TEST_F(Adventure, TheGuardShowsTheBagOfTheLastBandThatHoldsTheLevel) {
    // A band includes its lower level but not its upper one. Level 90 lies in B and C, and the
    // later C wins. Level 95 has left C and falls back to B, and 100 is past them all, which gives
    // an empty name.
    const AdventureGuard guard{0, {{1, 50, "A"}, {50, 100, "B"}, {90, 95, "C"}}};
    const std::pair<int, const char*> cases[] = {{49, "A"}, {50, "B"}, {90, "C"}, {95, "B"}, {100, ""}};
    for (const auto& [level, bag] : cases) EXPECT_EQ(guard.showBagFor(level), bag) << level;
}

}  // namespace
