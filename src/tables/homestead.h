#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/found.h"
#include "base/item_triple.h"

enum HomeBuilding : int {
    HOME_GARDEN = 1,
    HOME_CURIO_MARKET,
    HOME_EXPEDITIONS,
    HOME_BAG,
    HOME_WORKSHOP,
    HOME_VISIT_WELFARE,
    HOME_PLACEMENT,
};

// Buildings and visits

struct HomeBuildingRow {
    std::string name;
    int open_level = 0;
    FIELDS(name, open_level)
};

struct HomeVisitSettings {
    int visit_count = 0;    // visits to pay a day
    int visited_count = 0;  // visits to receive before their reward
    int award_time = 0;     // seconds between two such rewards
    int visit_intimacy = 0;
    int hero_probability = 0;
    FIELDS(visit_count, visited_count, award_time, visit_intimacy, hero_probability)
};

struct HomeVisitAward {
    ItemTriple award;
    int probability = 0;
    FIELDS(group(award, "award_item_type", "award_item_id", "award_item_num"), probability)
};

struct HomeMain {
    std::map<int, HomeBuildingRow> builds;
    struct Visits {
        HomeVisitSettings info;
        std::vector<HomeVisitAward> visit_awards;
        struct Visited {
            ItemTriples awards;
            FIELDS(columns(awards, "award_item_type_#", "award_item_id_#", "award_item_num_#").upTo(10))
        } visited_awards;
        FIELDS(info, visit_awards, visited_awards)
    } build_visit;
    FIELDS(builds, build_visit)
};

struct FurnitureProperty {
    std::string name;
    FIELDS(name)
};

// A range from which the server rolls a furniture attribute.
struct FurniturePropertyRoll {
    int add_type = 0;
    std::string name;
    int add_min_num = 0, add_max_num = 0;
    int probability = 0;
    FIELDS(add_type, name, add_min_num, add_max_num, probability)
};

struct HomeBubble {
    std::vector<int> heros;
    std::vector<std::string> tips;
    FIELDS(heros, columns(tips, "tip#"))
};

struct HomeBubbles {
    std::vector<HomeBubble> hero_tip;  // by level band
    std::vector<HomeBubble> btn_tip;
    FIELDS(hero_tip, btn_tip)
};

// What the garden, the curio market and the expedition hall share

// Each building fills its own fields.
struct HomeLevelRow {
    int env_exp = 0;    // the width of this level's band of environment points
    int reserves = 0;   // garden: hours of output that a plot holds
    int add_speed = 0;  // garden: added to every plant's hourly yield
    int double_ = 0;    // curio market: percent chance of a doubled reward
    int lucky = 0;      // expeditions: hundredths of a percent
    FIELDS(env_exp, reserves, add_speed, double_, lucky)
};

struct FurnitureSlot {
    int equip_type = 0;
    FIELDS(equip_type)
};

enum class HomeConditionType {
    None,
    HeroCount,
    HeroStar,
    Level,  // the building's for a plot or a team, a hero's in a goal
    SilverCard,
    GoldCard,
    LuckyHero,
    StagePassed,
    HeroColor,
    HeroJob,
};

struct HomeCondition {
    HomeConditionType type = HomeConditionType::None;
    int attach = 0;  // in a goal: 1 asks `num` of each hero, anything else of their sum
    int num = 0;
    FIELDS(type, attach, num)
};

// A garden plot or a dispatch team.
struct HomeUnlock {
    HomeCondition condition;
    FIELDS(group(condition, "condition_type_1", "condition_attach_1", "condition_num_1"))
};

// The garden

struct GardenPlant {
    std::string name;
    int open_level = 0;  // of the garden
    int plant_type = 0;
    int plant_id = 0;
    int grow_speed = 0;  // an hour
    FIELDS(name, open_level, plant_type, plant_id, grow_speed)
};

struct HomeGarden {
    std::vector<HomeLevelRow> garden_level;
    std::vector<FurnitureSlot> garden_slots;
    std::vector<HomeUnlock> garden_land;
    std::vector<GardenPlant> garden_plant;
    FIELDS(garden_level, garden_slots, garden_land, garden_plant)
};

// The curio market

struct CurioExchange {
    int open_level = 0;  // of the market
    std::string type_name;
    int probability = 0;
    ItemTriples curios;
    ItemTriple award;
    FIELDS(open_level, type_name, probability,
           columns(curios, "consume_item_type_#", "consume_item_id_#", "consume_item_num_#").upTo(6),
           group(award, "award_item_type_1", "award_item_id_1", "award_item_num_1"))
};

struct CurioMarket {
    struct Mail {
        std::string mail_title, mail_content;
        FIELDS(mail_title, mail_content)
    } info;
    std::vector<HomeLevelRow> explore_level;
    std::vector<FurnitureSlot> store_slots;
    std::vector<CurioExchange> exchanges;
    FIELDS(info, explore_level, store_slots, exchanges)
};

// Expeditions

struct ExpeditionSiteInfo {
    std::string name, bg;
    int time = 0;             // seconds, before the furniture's reduction
    HomeCondition condition;  // `num` is the elite stage to pass
    std::string open_notice;
    FIELDS(name, bg, time, group(condition, "condition_type_1", "condition_attach_1", "condition_num_1"), open_notice)
};

struct ExpeditionGoal {
    struct LuckPool {
        int lucky = 0;
        std::string award_pool;
        FIELDS(lucky, award_pool)
    };

    std::string name, desc;
    std::vector<HomeCondition> conditions;
    ItemTriple award;
    std::vector<LuckPool> pools;
    int award_num = 0;
    FIELDS(name, desc, columns(conditions, "condition_type_#", "condition_attach_#", "condition_num_#").upTo(10),
           group(award, "award_item_type_1", "award_item_id_1", "award_item_num_1"),
           columns(pools, "lucky_#", "award_pool_#").upTo(30), award_num)
};

struct ExpeditionSite {
    struct LuckyHero {
        FIELDS()
    };

    ExpeditionSiteInfo info;
    std::array<ExpeditionGoal, 3> build_achieve;
    std::map<int, LuckyHero> heros;  // by card id: whom the server may name as the day's lucky hero
    FIELDS(info, build_achieve, heros)
};

// The first two goals show items, the third a mystery box.
struct ExpeditionAwardShow {
    ItemTriples awards;
    std::string other_desc;
    std::string awardshow_name;
    int awardshow_num = 0;
    FIELDS(columns(awards, "award_item_type_#", "award_item_id_#", "award_item_num_#").upTo(2), other_desc,
           awardshow_name, awardshow_num)
};

using ExpeditionAwardShows = std::array<ExpeditionAwardShow, 3>;

struct HomeExpeditions {
    std::vector<HomeLevelRow> explore_level;
    std::vector<FurnitureSlot> explore_slots;
    std::vector<HomeUnlock> explore_team;
    std::vector<ExpeditionSite> builds;
    std::map<int, ExpeditionAwardShows> awardshow;
    FIELDS(explore_level, explore_slots, explore_team, builds, awardshow)
};

struct HomesteadTables {
    struct Main {
        HomeMain home;
        FIELDS(home)
    } home_main_xml;
    struct Addition {
        struct Root {
            std::map<int, FurnitureProperty> property_name;
            std::map<int, std::vector<FurniturePropertyRoll>> rolls;
            FIELDS(property_name, rest(rolls))
        } root;
        FIELDS(root)
    } home_addition_xml;
    struct Bubbles {
        HomeBubbles bubble_tip;
        FIELDS(bubble_tip)
    } home_bubble_tip;
    struct Garden {
        HomeGarden garden;
        FIELDS(garden)
    } home_garden_xml;
    struct Exchange {
        CurioMarket store;
        FIELDS(store)
    } home_exchange_xml;
    struct Explore {
        HomeExpeditions explore;
        FIELDS(explore)
    } home_explore_xml;
    FIELDS(home_main_xml, home_addition_xml, home_bubble_tip, home_garden_xml, home_exchange_xml, home_explore_xml)
};

const HomesteadTables& homesteadTables();

// Every building opens at level 1 in the store review mode.
std::optional<int> getBuildOpenLevel(int building, bool reviewMode);
const HomeVisitSettings& getVisitCount();
const std::vector<HomeVisitAward>& getVisitInfo();
const ItemTriples& getVisitedInfo();
const std::map<int, FurnitureProperty>& getHomeProName();
const HomeBubbles& get_home_bubble();
// The equip type that a slot (from 1) takes; 0 in a building without slots.
int getFurType(int building, int slot);

// Both are 0 at level 0, before the garden is built.
int getGardenAddSpeed(int level);
int getGardenReserves(int level);
Record<HomeUnlock> getLandOpenInfo(int plot);
const std::vector<GardenPlant>& getPlantList();
Record<GardenPlant> getTargetPlant(int plant);
int getPlantGrowSpeed(int plant);
// The plant that yields an item: its position or 0, and its row.
int getPlantByTypeId(int type, int id);
Record<GardenPlant> getTargetPlantTypeID(int type, int id);

const std::vector<CurioExchange>& getHomeQiWuMarketData();
Record<CurioExchange> getHomeQiWuConsumeByID(int set);
// The exchange set that takes a curio.
std::optional<int> getQiWuType(int type, int id);

const std::vector<HomeUnlock>& getLockList();
const std::vector<ExpeditionSite>& getExploreList();
Record<ExpeditionSiteInfo> getChapterInfoById(int site);
Record<ExpeditionAwardShows> getExploreChapterReward(int site);
