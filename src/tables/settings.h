/*
 * Groups the game-wide settings in nested structs that follow the nesting of their JSON, wraps
 * them as a one-table area, and declares the accessor that returns the inner record.
 */
#pragma once

#include <string>

#include "base/fields.h"

// The game-wide balancing values. Times are in seconds.
struct DefaultConfig {
    struct {
        int energy = 0, energy_speed = 0;
        // vitality is the one setting here whose default is not 0.
        int vitality = 20, vitality_speed = 0;
        int max_skill_points = 0, skill_points_regain_gap = 0, init_skill_points = 0, consume_skill_points = 0;
        int max_player_level = 0;
        int change_nick_yuanbao = 0, refresh_token_cost_yuanbao = 0, saodang_price = 0;
        FIELDS(energy, energy_speed, vitality, vitality_speed, max_skill_points, skill_points_regain_gap,
               init_skill_points, consume_skill_points, max_player_level, change_nick_yuanbao,
               refresh_token_cost_yuanbao, saodang_price)
    } config;
    // The stage that every normal battle shows in the store-review mode.
    struct {
        int chapter = 0, level = 0;
        FIELDS(chapter, level)
    } iosdebug;
    struct {
        int day_refresh_time = 0;  // the hour at which a game day begins
        FIELDS(day_refresh_time)
    } refresh_time;
    struct {
        int talk_level_limit = 0, private_talk_level_limit = 0;
        FIELDS(talk_level_limit, private_talk_level_limit)
    } talk;
    struct {
        int max_upgrade_times = 0, add_upgrade_time_interval = 0;
        FIELDS(max_upgrade_times, add_upgrade_time_interval)
    } wushen;
    struct {
        int cost_yuanbao = 0;
        FIELDS(cost_yuanbao)
    } dailysign;
    // A new group must be named here too, or decoding passes it by and its values stay at their
    // defaults.
    FIELDS(config, iosdebug, refresh_time, talk, wushen, dailysign)
};

struct SettingsTables {
    // The member name selects the file xml/defaultconfig_xml.json, and config_list is the key
    // within it that holds the record.
    struct {
        DefaultConfig config_list;
        FIELDS(config_list)
    } defaultconfig_xml;
    FIELDS(defaultconfig_xml)
};

namespace tables {
const DefaultConfig& _defaultconfig();
}  // namespace tables
