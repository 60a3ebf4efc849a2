/*
 * Describes the guild's data in four tables: general rules, skills, tasks and the guild war. The
 * structs nest as the tables do, and GuildTables holds them all. Rows kept in a vector are known
 * by their place and rows in a map by their key, so the order of a vector's rows matters. The free
 * functions return parts of the tree; only the search for a war window computes anything.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/found.h"
#include "base/item_triple.h"
#include "tables/robots.h"

struct GuildSettings {
    int create_cost = 0;
    int create_level = 0;
    int update_bulletin_level = 0;  // the team level that may edit the notice
    int daily_copy_count = 0;       // boss battles
    int daily_donate_count = 0;
    int daily_gift_count = 0;
    int copy_get_exp = 0, copy_get_coin = 0;  // for a boss battle
    std::string gift_mail_title, gift_mail_content;
    int join_guild_cd = 0, zhaomu_cd = 0;  // seconds before joining and recruiting again
    FIELDS(create_cost, create_level, update_bulletin_level, daily_copy_count, daily_donate_count, daily_gift_count,
           copy_get_exp, copy_get_coin, gift_mail_title, gift_mail_content, join_guild_cd, zhaomu_cd)
};

struct GuildLevelRow {
    int exp = 0;
    // Test for 0 before comparing, since any total would seem to have reached it and the last
    // level would appear to have a next one.
    int nextexp = 0;  // the total at which the next level starts; 0 at the last
    int member = 0;
    int admin_count = 0;
    std::string mail_title, mail_content;
    FIELDS(exp, nextexp, member, admin_count, mail_title, mail_content)
};

struct GuildWishRow {
    int wish_count = 0;
    FIELDS(wish_count)
};

struct GuildDonationRow {
    int guild_exp = 0, guild_coin = 0;
    // Only the amount stands here. What is paid follows from the row's place in
    // GuildRules::donate.
    int consume_item_amount = 0;
    FIELDS(guild_exp, guild_coin, consume_item_amount)
};

// A box slot whose id is 0 stays empty.
struct GuildBossRow {
    // This is not the id by which a boss is looked up; that one is the row's position.
    std::string boss_id;  // its picture
    // Both boxes have up to four slots and differ in their column names: box_item for the first
    // clear, normal_item for the weekly one. Skip slots whose id is 0 when showing or counting
    // them.
    ItemTriples firstClearBox, weeklyBox;
    FIELDS(boss_id, columns(firstClearBox, "box_item_type_#", "box_item_id_#", "box_item_amount_#").upTo(4),
           columns(weeklyBox, "normal_item_type_#", "normal_item_id_#", "normal_item_amount_#").upTo(4))
};

// One rank's awards, from up to ten numbered sets of columns; the rank itself is the key in
// GuildRules::copy_award.
struct GuildBossRankAward {
    ItemTriples awards;
    FIELDS(columns(awards, "award_item_type_#", "award_item_id_#", "award_item_amount_#").upTo(10))
};

// The root of the general guild table. The levels, wishes and rank awards are looked up by key,
// while donations and bosses go by position, so inserting a row among the latter renumbers those
// after it.
struct GuildRules {
    GuildSettings info;
    std::map<int, GuildLevelRow> level;
    std::map<int, GuildWishRow> wish;      // by hero quality
    std::vector<GuildDonationRow> donate;  // in gold, then in diamonds
    std::vector<GuildBossRow> copy;
    std::map<int, GuildBossRankAward> copy_award;  // by damage rank
    FIELDS(info, level, wish, donate, copy, copy_award)
};

struct GuildSkillLevel {
    int add_attr_num = 0;
    // The cost sits on the level being left: the row of level 3 holds the price of reaching level
    // 4.
    ItemTriple upgradeCost;  // of the step to the next level
    FIELDS(add_attr_num, group(upgradeCost, "upgrade_item_type", "upgrade_item_id", "upgrade_item_num"))
};

// One guild skill: its fixed properties in info and its values by level in skill. The kind of
// attribute is the same at each level, so the level rows hold only the amount.
struct GuildSkillRow {
    struct Info {
        std::string name;
        int guild_level = 0;
        int max_level_modulus = 0;  // the level cap for each guild level
        int hero_card_type = 0;
        int add_attr_type = 0;
        FIELDS(name, guild_level, max_level_modulus, hero_card_type, add_attr_type)
    } info;
    // The row of level 0 is needed although nothing is learned yet, because it holds the price of
    // level 1.
    std::map<int, GuildSkillLevel> skill;  // from level 0
    FIELDS(info, skill)
};

struct GuildTaskGrade {
    std::string name;
    int rate = 0;
    int guild_exp = 0, guild_coin = 0;
    int complete_time = 0;  // seconds
    FIELDS(name, rate, guild_exp, guild_coin, complete_time)
};

// The rules of guild tasks. Subjects and grades are separate maps, each looked up by its own key,
// while refresh costs and member awards are lists whose order carries meaning of its own only
// through position.
struct GuildTaskRules {
    struct Refresh {
        // Three columns of the row are read into one triple, as with the other costs and awards
        // here.
        ItemTriple cost;
        FIELDS(group(cost, "refresh_item_currency_type", "refresh_item_cost_id", "refresh_item_cost_amount"))
    };
    struct Subject {
        std::string name;
        FIELDS(name)
    };
    struct MemberAward {
        ItemTriple award;
        FIELDS(group(award, "award_item_type", "award_item_id", "award_item_num"))
    };

    struct Settings {
        int task_line_count = 0;
        int accept_task_count = 0;  // a day
        int refresh_interval = 0;   // seconds
        int member_award_complete_count = 0;
        FIELDS(task_line_count, accept_task_count, refresh_interval, member_award_complete_count)
    } desc;
    std::vector<Refresh> refresh;
    std::map<int, Subject> subject;
    std::map<int, GuildTaskGrade> color;
    std::vector<MemberAward> member_award;
    FIELDS(desc, refresh, subject, color, member_award)
};

// Weekdays run from 1 Monday to 7 Sunday.
struct GuildWarWindow {
    // The start is exclusive to the minute: with 10 and 0, the window opens at 10:01.
    int start_week_day = 0, start_hour = 0, start_minute = 0;
    // The end is exclusive too. The end day may have a lower number than the start day, so a
    // window from Sunday 7 to Monday 1 works.
    int end_week_day = 0, end_hour = 0, end_minute = 0;
    FIELDS(start_week_day, start_hour, start_minute, end_week_day, end_hour, end_minute)
};

struct GuildWarSettings {
    int init_army_point = 0, max_army_point = 0;
    // A longer interval means slower recovery: 600 gives back six points in an hour.
    int army_point_interval = 0;  // seconds for each regained point
    int fight_fail_cd = 0;
    int remove_cd_cost = 0;  // diamonds
    int fight_cost_army_point = 0, repair_cost_army_point = 0;
    int fight_guild_level = 0, fight_guild_member = 0;
    FIELDS(init_army_point, max_army_point, army_point_interval, fight_fail_cd, remove_cd_cost, fight_cost_army_point,
           repair_cost_army_point, fight_guild_level, fight_guild_member)
};

// One kind of war fight with its award bags. The fight and the repair bag each have a counterpart
// with the prefix activity_.
struct GuildWarFight {
    int type = 0;
    int difficult = 0;
    // Read from columns of the fight's own row, not from a nested record.
    BonusFactors factors;
    std::string fight_award_bag, activity_fight_award_bag, repair_award_bag, activity_repair_award_bag;
    FIELDS(type, difficult, inlined(factors), fight_award_bag, activity_fight_award_bag, repair_award_bag,
           activity_repair_award_bag)
};

struct GuildWarAward {
    std::string tiptitle;
    ItemTriples rewards;
    FIELDS(tiptitle, columns(rewards, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(3))
};

// One award for each outcome. The same shape is used for ordinary wars and for the bonus period,
// so code that shows awards needn't tell them apart.
struct GuildWarAwards {
    GuildWarAward win, lose, draw;
    FIELDS(win, lose, draw)
};

struct GuildWarRules {
    // The two levels of nesting follow the table, where the windows lie under guild_war_time and
    // then attack_defense.
    struct Times {
        struct Windows {
            // The number at the end of a column ties a window's six values together: start_hour_2
            // and end_hour_2 belong to the second. More than ten windows need a higher limit in
            // the FIELDS list. Their order counts, as the search returns the first match.
            std::vector<GuildWarWindow> windows;
            FIELDS(columns(windows, "start_week_day_#", "start_hour_#", "start_minute_#", "end_week_day_#",
                           "end_hour_#", "end_minute_#")
                       .upTo(10))
        } attack_defense;
        FIELDS(attack_defense)
    } guild_war_time;
    GuildWarSettings attack_defense_info;
    std::vector<GuildWarFight> attack_defense_fight;
    GuildWarAwards attack_defense_award, activity_attack_defense_award;
    FIELDS(guild_war_time, attack_defense_info, attack_defense_fight, attack_defense_award,
           activity_attack_defense_award)
};

// The root of the guild area, with one member for each table. A new table needs a member here and
// a place in the last FIELDS list.
struct GuildTables {
    struct Rules {
        GuildRules root;
        FIELDS(root)
    } guild_xml;
    struct Skills {
        std::vector<GuildSkillRow> root;
        FIELDS(root)
    } guild_skill_xml;
    struct Tasks {
        GuildTaskRules guild_task;
        FIELDS(guild_task)
    } guild_task_xml;
    struct War {
        GuildWarRules guild_war;
        FIELDS(guild_war)
    } guild_war_xml;
    FIELDS(guild_xml, guild_skill_xml, guild_task_xml, guild_war_xml)
};

const GuildTables& guildTables();

const GuildRules& getguilddata();
// Boss and skill ids are positions from 1.
const std::vector<GuildBossRow>& getguildbossdata();
// Skill 1 is element 0, so subtract 1 from an id before indexing the vector directly.
const std::vector<GuildSkillRow>& getguildskilldata();
const GuildTaskRules& getguildtaskdata();

const std::vector<GuildWarWindow>& get_gvg_atk_def_time();
// A declaration is enough, as the function below takes only a reference; callers that build a
// DateTime need its full header.
struct DateTime;
// The window open at that moment of the server's week. It opens after its first minute; the days between its first
// and its last don't belong to it.
Record<GuildWarWindow> guildWarWindowAt(const DateTime& moment);
const GuildWarSettings& get_gvg_atk_def_info();
// Chooses the whole set by period; the caller then takes win, lose or draw from it.
const GuildWarAwards& get_gvg_atk_def_reward(bool inBonusPeriod);
