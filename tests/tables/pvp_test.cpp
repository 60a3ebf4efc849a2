/*
 * Follows the battles, bags and items of the arena, campaign and team war tables to the stages,
 * robots and rewards they name, then pins sample results of the lookups. The campaign and the team
 * war share checkBattles, which takes a city's range of battle ids and, for cities fought against
 * robots, the function that finds a robot. The PvpTables tests look mainly at the edges: the first
 * and last tier, purchases past the price list, and opponents without factors.
 */
#include "support/fresh_state.h"
#include "tables/arena.h"
#include "tables/entire_war.h"
#include "tables/matches.h"
#include "tables/references.h"
#include "tables/team_war.h"

namespace {

// Both ends of the range are included. With a null robotOf the ids are stages; otherwise each id
// is turned into a robot row through it.
void checkBattles(const std::string& city, int first, int last, Record<RobotLineupRow> (*robotOf)(int)) {
    for (int battle = first; battle <= last; ++battle) {
        robotOf ? references::robot(*robotOf(battle)) : references::stage(city, battle);
    }
}

void checkCampaign() {
    const EntireWar& war = getEntireWarData();
    references::allItems("campaign", war);
    references::showBag("campaign", war.info.show_final_bag);
    for (int id = 1; const WarCity& city : war.war) {
        // Cities are numbered from 1 in list order, and pre_id must be lower than the city's own
        // number. City 3 may follow 1 or 2 but not itself or 4, which rules out circles. The
        // number is raised here, so the line must run once for each city, ahead of the continue
        // below.
        EXPECT_LT(city.pre_id, id++) << city.name;
        EXPECT_TRUE(war.win_count_type.contains(city.win_count_type)) << city.name;
        // A level_min of 0 means that the city has no battles to follow.
        if (city.level_min == 0) continue;
        const bool isPass = city.level_type == WarCityKind::Pass;
        checkBattles(city.name, city.level_min, city.level_max, isPass ? getEntireWarPVPBot : nullptr);
    }
}

void checkTeamWar() {
    references::allItems("team war", getTeamWarData());
    references::showBag("team war", getTeamWarBaseInfo().lottery_default_bag);
    for (const auto& [info, cities] : getTeamWarLevelList()) {
        references::showBag(info.name, info.show_bag_major);
        references::showBag(info.name, info.show_bag_minor);
        EXPECT_EQ(cities.size(), 5u) << info.name;
        for (const TeamWarCity& city : cities) {
            const bool isRobot = city.level_type == TeamWarCity::Kind::Robot;
            checkBattles(city.city_name, city.level_min, city.level_max, isRobot ? getTeamWarPVPBot : nullptr);
            references::dropBag(city.city_name, city.turnCardBags.at(0).bag);
        }
    }
}

}  // namespace

void checkPvpReferences() {
    references::allItems("arena", arenaTables());
    references::allItems("matches", matchTables());
    for (int camp = 1; camp <= getTerritoryMapListCount(); ++camp) {
        references::stage("territory", getDropTerritory(camp)->mapid);
        references::robot(*getTerritoryBot(camp));
    }
    checkCampaign();
    checkTeamWar();
}

namespace {

using PvpTables = WithTables;

BonusFactors allFactors(double value) { return {value, value, value, value}; }

TEST_F(PvpTables, PassFactorsComeFromTheHighestFloorThatTheTeamLevelReaches) {
    // Each case is a pass, a team level and the expected factor. For pass 15, level 34 is one
    // short of the next floor and stays at 0.9, while 35 reaches 1. Pass 16 and level 0 find no
    // floor, which gives 0.
    const std::tuple<int, int, double> cases[] = {{3, 1, 0.7}, {15, 34, 0.9}, {15, 35, 1}, {16, 40, 0}, {1, 0, 0}};
    for (const auto& [pass, level, factor] : cases) {
        EXPECT_EQ(getPassKillAddition(pass, level), allFactors(factor)) << "pass " << pass << " at level " << level;
    }
    // A factor of 0 would mean that no floor was found, so none may turn up for levels 1 to 99 in
    // passes 1 to 15. The assertion stops at the first failure instead of repeating it up to 1485
    // times.
    for (int level = 1; level <= 99; ++level) {
        for (int pass = 1; pass <= 15; ++pass) ASSERT_GT(getPassKillAddition(pass, level).fhp, 0);
    }
}

TEST_F(PvpTables, AnOpponentWithoutFactorsIsLeftUnchanged) {
    EXPECT_EQ(getPVPTerritoryAddition(9999), allFactors(1));
    EXPECT_EQ(getEntireWarWorldAddition(9999), 1);
    EXPECT_GT(getEntireWarWorldAddition(100), 1);

    // The row gives fhp alone; the other three factors must fall back to 1, which changes nothing.
    editTables<EntireWarTables>().entire_war_xml.entire_war.pvpbotlist[7] =
        decode<RobotLineupRow>(json(R"({"fhp": 2.5})"), "robot");
    EXPECT_EQ(getEntireWarPVPAddition(7), (BonusFactors{2.5, 1, 1, 1}));
    // The unknown ids asked of the territory and world lookups above left no log line. The
    // campaign robot lookup below also falls back to 1 but does log the id.
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(getEntireWarPVPAddition(9999), allFactors(1));
    EXPECT_THAT(logLines, testing::ElementsAre(testing::HasSubstr("9999")));
}

TEST_F(PvpTables, RankBracketsFollowEachOtherAsTheScreensExpect) {
    for (const char* kind : {"pvp_day_reward", "unlimit_day_reward"}) {
        EXPECT_EQ(ranklist_data(kind).at(9).max, 10) << kind;
        EXPECT_GE(ranklist_data(kind).at(10).max, 30) << kind;
        EXPECT_EQ(ranklist_data(kind).at(10).awards.size(), 3u) << kind;
    }
    EXPECT_THAT(errorOf([] { ranklist_data("weekly"); }), testing::HasSubstr("weekly"));

    EXPECT_GE(getPvpRankreward().size(), 197u);
    for (int next = 1; const RankRecordRow& row : getPvpRankreward())
        EXPECT_EQ(row.min, std::exchange(next, row.max + 1));
}

TEST_F(PvpTables, APurchasePastTheListCostsTheLastPrice) {
    EXPECT_EQ(get_cross_fight_refresh_cost(1), 200);
    EXPECT_EQ(get_cross_fight_refresh_cost(3), 400);
    // Count 999 lies past the list and costs as much as its last entry, while 0 lies before the
    // first and has no price.
    EXPECT_EQ(getTerritoryCountCost(999)->cost, arenaTables().pvp_territory_xml.pvp_territory.cost.back().cost);
    EXPECT_FALSE(getTerritoryCountCost(0));
}

TEST_F(PvpTables, ACampThatEndsARegionCountsAsTheNextOne) {
    // With regions of five, camp 4 gives the pair 1 and 6. Camp 5 ends its region, so it already
    // gives the next pair, 6 and 11.
    EXPECT_EQ(getTerritoryListStart(4, 5), std::pair(1, 6));
    EXPECT_EQ(getTerritoryListStart(5, 5), std::pair(6, 11));
}

TEST_F(PvpTables, TiersCountFromOneAndWinsFromZero) {
    const int last = static_cast<int>(get_match_pvp_level().size());
    EXPECT_EQ(get_cur_match_pvp_level(1)->name, "Hắc Thiết 1");
    EXPECT_EQ(getCurScoreByLevel(1), 0);
    EXPECT_EQ(get_cur_match_pvp_daily_award(last)->rewards.size(), 2u);
    // One tier below the first and one above the last: both must come back empty from all three
    // lookups.
    for (const int tier : {0, last + 1}) {
        EXPECT_FALSE(get_cur_match_pvp_level(tier) || getCurScoreByLevel(tier) || get_cur_match_pvp_daily_award(tier));
    }
    EXPECT_EQ(get_win_data(false).at(0).factors.fhp, 0.95);
    EXPECT_GT(get_win_data(true).at(12).rewards.at(0).amount, get_win_data(false).at(12).rewards.at(0).amount);
    EXPECT_THAT(get_fair_attr().skill_levels, testing::Each(100));
}

TEST_F(PvpTables, ACampaignCityReadsBothLimitsAndSkipsEmptyRewardSlots) {
    // Limits keep their places, so the absent first one is read as None at index 0 and the second
    // stays at index 1. Rewards close up instead: slot 1 has type 0 and is dropped, which leaves
    // slot 2 as the single entry.
    const auto city = decode<WarCity>(json(R"({"limit_type_2": 2, "limit_num_2": 110, "bonus_item_type_1": 0,
        "bonus_item_type_2": 8, "bonus_item_id_2": 1001, "bonus_item_num_2": 5})"),
                                      "city");
    EXPECT_EQ(city.limits[0].type, LineupLimit::Kind::None);
    EXPECT_EQ(city.limits[1].num, 110);
    EXPECT_EQ(city.rewards, (ItemTriples{{8, 1001, 5}}));
}

TEST_F(PvpTables, TheTeamWarOpensEveryDayAndItsFirstCardIsFree) {
    ASSERT_EQ(get_teamwar_open().openings.size(), 7u);
    EXPECT_EQ(get_teamwar_open().openings.back().start_week_day, 7);
    // Costs are listed from index 0, so the first card costs 0 and the third, at index 2, costs
    // 80.
    EXPECT_EQ(getTurnCardCost().at(0).cost.amount, 0);
    EXPECT_EQ(getTurnCardCost().at(2).cost, (ItemTriple{11, 1004, 80}));
}

}  // namespace
