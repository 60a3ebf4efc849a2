/*
 * Checks how tables are read from JSON files and put into use, both at once through xmlConfig and
 * in two stages through tables::readAllAside and tables::installIfRead. The failure tests write
 * their own files into a temporary folder on the search path, where they win over the shipped
 * ones, and then look at the error text and at the tables still in use. The last test checks that
 * the shipped files can be found and that the list of area readers holds no duplicates.
 */
#include <set>
#include <sstream>

#include "base/files.h"
#include "support/fresh_state.h"
#include "tables/areas.h"
#include "tables/friends.h"
#include "tables/loader.h"

namespace {

using TableLoader = WithTables;

TEST_F(TableLoader, ADroppedInTableWinsAndABadOneChangesNothing) {
    const TemporaryFolder folder;
    const auto file = folder.path() / "xml/friend_xml.json";
    addSearchPath(folder.path());
    // Taken before the reload and read again after it. The old row must still hold 100 although a
    // new table has won, so a reload may neither free nor overwrite rows that callers refer to.
    const IntimacyGrade& held = get_friend_grade_data().at(1);

    // The number is given as text with a trailing space, which must still be read as 5.
    writeFileAtomically(file, R"({"friend": {"intimate": [{"intimacy": "5 "}]}})");
    xmlConfig();
    EXPECT_EQ(get_friend_grade_data().at(0).intimacy, 5);
    EXPECT_EQ(held.intimacy, 100);

    writeFileAtomically(file, R"({"friend": {"intimate": [{"intimacy": []}]}})");
    // The message gives the path down to the bad field and counts list entries from 1, so its [1]
    // is the entry that at(0) returns.
    EXPECT_EQ(errorOf(xmlConfig),
              "xml/friend_xml.json: friend: intimate: [1]: intimacy: expected a number, found an array");
    writeFileAtomically(file, R"({"friend": )");
    EXPECT_THAT(errorOf(xmlConfig), testing::StartsWith("xml/friend_xml.json: not valid JSON"));
    // After two failed reloads the value from the last good one is still in use.
    EXPECT_EQ(get_friend_grade_data().at(0).intimacy, 5);
    // The broken friend file has to go before the next reload, whose expected error is about the
    // card table alone.
    std::filesystem::remove(file);

    // Well-formed, but no login could load a role from it.
    writeFileAtomically(folder.path() / "xml/card_xml.json", R"({"card_data": {}})");
    EXPECT_EQ(errorOf(xmlConfig), "xml/card_xml.json: card_data: [10]: there is no card of this lead hero");
}

TEST_F(TableLoader, TablesReadAsideThatFailChangeNothingAndNameTheirFile) {
    const TemporaryFolder folder;
    addSearchPath(folder.path());
    writeFileAtomically(folder.path() / "xml/friend_xml.json", R"({"friend": )");
    // The failure does not surface here. It is held back until installIfRead is called, which then
    // throws it with the file's name.
    tables::readAllAside();
    EXPECT_THAT(errorOf([] { tables::installIfRead(true); }),
                testing::StartsWith("xml/friend_xml.json: not valid JSON"));
    // Every later call says so again, so that nothing goes on as if the tables had been read.
    EXPECT_THAT(errorOf([] { tables::installIfRead(false); }),
                testing::StartsWith("xml/friend_xml.json: not valid JSON"));
    // The tables in use before the failed reading still answer lookups.
    EXPECT_EQ(get_friend_grade_data().at(1).intimacy, 100);
}

using TablesReadAside = FreshState;

// Built on FreshState rather than WithTables, so the tables come from the reading aside. The
// lookup runs before installIfRead, which could otherwise be the one to install them and would
// hide a lookup that does not.
TEST_F(TablesReadAside, AreInstalledByTheFirstLookupThatNeedsThem) {
    tables::readAllAside();
    EXPECT_EQ(get_friend_grade_data().at(1).intimacy, 100);
    EXPECT_TRUE(tables::installIfRead(false));
}

TEST_F(TableLoader, EveryTableIsShippedAndNoAreaIsReadTwice) {
    std::istringstream names(R"(
        achievement_quest_xml activity_config_xml activity_gold_egg_xml activity_messy_task_xml
        activity_multi_task_xml activity_normal_config_xml activity_revelry_xml activity_serial_pay_xml amulet_xml
        attribute_xml avatar_xml award_xml benefits_card_xml blackmarket_xml boss_xml bubble_tip buy_resource_xml
        calculator_xml card_character_xml card_exp_xml card_frame_xml card_restore_xml card_soul_mall_xml
        card_soul_xml card_xml challenge_xml chapter_xml cheer_members_xml climb_tower_xml color_material_xml
        common_tip_xml consume_xml cross_fight_store_xml cross_fight_xml currency_xml daily_deposit_xml
        daily_quest_xml daily_sign_xml day_single_recharge_activity_xml defaultconfig_xml deposit_iosdebug_xml
        deposit_xml draw_preview_xml entire_war_tip_xml entire_war_xml equipment_color_material_xml
        equipment_fragment_xml equipment_jewel_xml equipment_star_material_xml event_level_xml evolution_xml
        exchange_item_xml exp_drink_xml fair_pvp_xml fashion_xml fight_power_rank_active_xml fightpower_ratio_xml
        first_deposit_xml fragment_combine_xml friend_xml function_unlock_xml game_item_xml gift_package_xml
        god_config_xml god_consume_xml gold_brick_xml grocery_store_xml guide_xml guild_skill_xml guild_store_xml
        guild_task_xml guild_war_tip_xml guild_war_xml guild_xml hero_equipment_level_limit_xml hero_equipment_xml
        hero_fate_xml hero_introduce_xml hero_mystery_xml hero_personal_xml hero_train_xml hero_upgrade_color_xml
        home_addition_xml home_bubble_tip home_exchange_xml home_explore_xml home_furniture_xml home_furnitureitem_xml
        home_garden_xml home_item_xml home_main_xml home_tip_xml honor_xml hufu_store_xml huluwa_xml ibusy_xml
        jewel_xml level_drop_xml level_points_xml level_xml main_line_quest_xml main_quest_xml mall_xml match_pvp_xml
        merge_activity_xml monster_xml new_level_mode_config_xml online_bonus_xml open_server_activity_xml
        pass_kill_xml pet_item_xml pet_xml player_lv_award_xml poster_xml product_map_xml pvp_config_xml pvp_store_xml
        pvp_territory_bots_xml pvp_territory_xml pvp_tip_xml qiyu_bots_xml qiyu_xml quest_xml question_xml
        ranklist_xml rankrecord_xml redemption_road_xml relationship_xml save_road_xml scorelevel_activity_xml
        shop_xml showbag_xml signin_tip_xml silkbag_xml skill_basic_gen_xml skill_consume_xml soul_source_go_xml
        tactics_achieve_xml tactics_xml talent_award_xml talent_xml target_activity_config_xml team_war_xml
        theme_activity_charge_xml theme_activity_exchange_xml theme_activity_task_xml topic_activity_xml
        treasure_box_xml unlimit_level1_xml unlimit_level2_xml unlimit_level3_xml unlimit_level_xml
        unlimit_recommended_champions_xml user_exp_xml vip_bag_xml vip_config_xml vip_text_xml vip_unlock_xml
        wushen_restore_xml xunchong_xml xuyuanqingdian_xml zixuan_item_xml)");
    // Names are split at white space, so the line breaks in the list have no meaning. Each name is
    // checked by itself and printed when its file is not found.
    for (std::string name; names >> name;) EXPECT_TRUE(findResource("xml/" + name + ".json")) << name;
    // A set keeps one of each reader, so its size equals the array's just when no reader is listed
    // twice.
    EXPECT_EQ(std::set(std::begin(tables::AREA_READERS), std::end(tables::AREA_READERS)).size(),
              std::size(tables::AREA_READERS));
}

}  // namespace
