#pragma once

#include <string_view>

// Game-wide numbers that the tables, the server and the screens agree on.

inline constexpr std::string_view game_define = "local";
inline constexpr int max_equipment_num = 6;
inline constexpr int max_gem_level = 9;
inline constexpr int max_nomal_chapter_num = 21;
inline constexpr int max_elite_chapter_num = 1021;

// Which result screen and request a PVP battle ends in.
enum SettlementType : int {
    Settlement_Type_PVP,
    Settlement_Type_PassKill,
    Settlement_Type_Territory,
    Settlement_Type_EntireWar,
    Settlement_Type_MatchPVP,
    Settlement_Type_FairPVP,
    Settlement_Type_GVGAtkDef,
    Settlement_Type_QiYu,
};

inline constexpr int chapter_unlimit_type = 0;
inline constexpr int chapter_climb_pve_type = 8;
inline constexpr int chapter_climb_pvp_type = 9;
inline constexpr int chapter_guild_boss_type = 10;
inline constexpr int chapter_entire_war_type = 11;
inline constexpr int chapter_entire_war_pvp_type = 12;
inline constexpr int chapter_climb_id = 8001;
inline constexpr int chapter_guild_boss_id = 10001;  // also the bosses of events, adventures and the team war
inline constexpr int chapter_entire_war_id = 11001;

inline constexpr int repeatforever_action_tag = 100001;
inline constexpr int long_pressed_action_tag = 100002;

// The summon tokens.
inline constexpr int _item_type_yuanbao = 32;
inline constexpr int _item_id_yuanbao_one = 8004;
inline constexpr int _item_id_yuanbao_ten = 8005;

// The icon of a hero's kind; empty for an unknown kind.
constexpr const char* professionMap(int cardType) {
    switch (cardType) {
        case 1: return "ui_main/common_item/attack.png";
        case 2: return "ui_main/common_item/defense.png";
        case 3: return "ui_main/common_item/assist.png";
        default: return "";
    }
}

enum TalentSpecialKind : int { talent_type_extraEatEnergy = 11, talent_type_energyLimit };

enum BasicAttributeCode : int { g_attr_atk = 1, g_attr_def, g_attr_hp, g_attr_cri };

enum DailyBuffKind : int {
    daily_buff_xianjiu = 1,
    daily_buff_endlessrank,
    daily_buff_paoma,
    daily_buff_elite_soul,
    daily_buff_pvprank,
    daily_buff_guildwish,
    daily_buff_guilddonate,
    daily_buff_lunch,
    daily_buff_buy_energy,
};

enum BuyBackKind : int {
    buy_back_type_lunch = 1,
    buy_back_type_paoma,
    buy_back_type_xianjiu,
    buy_back_type_territory,
    buy_back_type_dandao,
};

// These are also the insurances' activity types.
enum InsuranceKind : int {
    insurance_type_diet = 62,
    insurance_type_partner = 63,
    insurance_type_surroundings = 64,
    insurance_type_pet = 71,
};

// Indices of the pay table.
enum MonthlyCardKind : int {
    monthly_card_ordinary = 1,
    monthly_card_supreme = 8,
    monthly_card_silver = 9,
    monthly_card_gold = 10,
};

enum EntireWarLevelKind : int {
    entirewar_type_pve = 1,
    entirewar_type_pvp,
    entirewar_type_boss,
    entirewar_type_question,
    entirewar_type_arsenal,
    entirewar_type_granary,
    entirewar_type_market,
    entirewar_type_treasure,
    entirewar_type_camp,
    entirewar_type_palace,
};

enum FightReportKind : int {
    rankpick_report = 1,
    entireWar_log_report,
    home_log_report,
    fairpvp_report,
    gvgatkdef_report,
    E_FIGHT_REPORT_QIYU,
    E_FIGHT_REPORT_CANGBAOTU,
};

enum GuildWarMapSide : int { my_guild_map = 1, enemy_guild_map };

enum GuildPost : int { post_chief = 1, post_admin, post_member };

// Which run of fights a hero's lost hit points are kept for.
enum UsedHpKind : int { use_hp_pass_kill, use_hp_qiyu_daily, use_hp_qiyu_map };

enum SystemActivityPeriod : int {
    system_activity_time_pvp = 1,
    system_activity_time_unlimit,
    system_activity_time_fairpvp,
    system_activity_time_gvg_fight,
    system_activity_time_gvg_end,
    system_activity_time_eventlevel,
};
