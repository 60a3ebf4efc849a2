/*
 * Lays out the team war: its settings, the costs of turning cards, the chapters with their cities,
 * and the robot line-ups. Everything hangs from one root, and the accessors at the end return
 * parts of it. A city doesn't hold its opponents, only a range of ids, whose meaning depends on
 * the city's level_type.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/found.h"
#include "tables/mode_rows.h"
#include "tables/robots.h"

// These are openings too, so that one open rule serves the team war and fair PVP.
struct TeamWarSettings : WeeklyOpenings {
    int fight_count = 0;  // main fights a day
    int help_count = 0;   // assists after them
    ItemTriple lotteryCost;
    int lottery_max_lucky = 0;
    std::string lottery_default_bag, lottery_lucky_bag;
    // The openings have to be named here too, through inlined, because this list takes the place
    // of the one in the base class.
    FIELDS(inlined<WeeklyOpenings>(*this), fight_count, help_count,
           group(lotteryCost, "lottery_item_type", "lottery_item_id", "lottery_item_num"), lottery_max_lucky,
           lottery_default_bag, lottery_lucky_bag)
};

// The first card is free: its cost is all zeros.
struct TurnCardCost {
    ItemTriple cost;
    FIELDS(group(cost, "consume_item_type", "consume_item_id", "consume_item_num"))
};

struct TeamWarChapterInfo {
    std::string name;
    int need_level = 0;
    int recommend_power = 0;
    std::string page_img, chapter_img;
    std::string show_bag_major, show_bag_minor;  // the previews of a main fight and of an assist
    std::string pass_event_mail;
    FIELDS(name, need_level, recommend_power, page_img, chapter_img, show_bag_major, show_bag_minor, pass_event_mail)
};

struct TeamWarCity {
    // Robot follows Stage and so is 2; the numbers are what the table holds, so a new kind belongs
    // at the end.
    enum class Kind { Stage = 1, Robot };
    struct CardBag {
        std::string bag;
        int ratio = 0;
        FIELDS(bag, ratio)
    };

    Kind level_type = Kind::Stage;
    // Read these together with level_type: the same two numbers are stage ids for Kind::Stage and
    // robot ids for Kind::Robot.
    int level_min = 0, level_max = 0;  // stage or robot ids
    std::string city_name, city_img;
    int city_pos_x = 0, city_pos_y = 0;
    int reward_pos_x = 0, reward_pos_y = 0;
    ItemTriple fightBonus, helpBonus;
    // Up to seven bags, each paired with the ratio of the same column number: turn_card_bag_3 goes
    // with turn_bag_ratio_3.
    std::vector<CardBag> turnCardBags;
    FIELDS(level_type, level_min, level_max, city_name, city_img, city_pos_x, city_pos_y, reward_pos_x, reward_pos_y,
           group(fightBonus, "fight_bonus_item_type", "fight_bonus_item_id", "fight_bonus_item_num"),
           group(helpBonus, "help_bonus_item_type", "help_bonus_item_id", "help_bonus_item_num"),
           columns(turnCardBags, "turn_card_bag_#", "turn_bag_ratio_#").upTo(7))
};

struct TeamWarChapter {
    TeamWarChapterInfo chapter_info;
    std::vector<TeamWarCity> cities;
    // The cities have no key of their own in the table: they are the entries that remain beside
    // chapter_info.
    FIELDS(chapter_info, rest(cities))
};

struct TeamWar {
    TeamWarSettings info;
    std::vector<TurnCardCost> turn_card_cost;
    // A chapter's number is its position in this list, so inserting one in the middle renumbers
    // those after it.
    std::vector<TeamWarChapter> fight;
    // Keyed by robot id, so the order of the line-ups doesn't matter.
    std::map<int, RobotLineupRow> pvpbotlist;
    FIELDS(info, turn_card_cost, fight, pvpbotlist)
};

struct TeamWarTables {
    struct Table {
        TeamWar root;
        FIELDS(root)
    } team_war_xml;
    FIELDS(team_war_xml)
};

const TeamWar& getTeamWarData();
const TeamWarSettings& getTeamWarBaseInfo();
const TeamWarSettings& get_teamwar_open();
const std::vector<TurnCardCost>& getTurnCardCost();
const std::vector<TeamWarChapter>& getTeamWarLevelList();
Record<TeamWarChapter> getTeamWarLevelInfo(int chapter);
Record<RobotLineupRow> getTeamWarPVPBot(int botId);
