/*
 * Gathers what the screen before a fight shows: the stage's texts and cost, its enemies, its drops
 * and the rewards in display order. The stage context supplies mode, chapter, level and
 * difficulty, and init_pass_data reads them without changing them. It fills the preview in steps
 * that build on one another: the mode and the three drop bags come first, then the merged list,
 * then the rewards made from that list.
 */
#include "rules/stage_preview.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/lists.h"
#include "base/text.h"
#include "host/level_drop_info.h"
#include "player/item_lists.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "rules/schedules.h"
#include "tables/challenges.h"
#include "tables/stage_ids.h"

namespace {

constexpr int MOST_ENEMIES_SHOWN = 5;

// A guild boss pays these by the damage done, so the preview only names them.
constexpr ItemTriple GUILD_BOSS_PAY[] = {{ITEM_DIAMOND, 1004, 1}, {ITEM_GUILD_COIN, 1019, 1}};

// A stage chosen without a difficulty counts as difficulty 1.
int difficulty() { return g_stageData().hard.value_or(1); }

const StageRecord& chosenStage() {
    const StageContext& chosen = g_stageData();
    // The mode decides which table holds the level: these three need chapter and level together,
    // the others the level alone.
    switch (chosen.mode) {
        case STAGE_MODE_FESTIVAL:
        case chapter_climb_pve_type:
        case chapter_climb_pvp_type: return *tables::_level(chosen.chapter, chosen.level);
        case chapter_guild_boss_type: return *get_guildboss_level_data(chosen.level);
        default: return *level_xml_data(chosen.level);
    }
}

void describeStage(StagePreview& preview, const StageRecord& stage) {
    preview.chapterType = g_stageData().mode;
    preview.title = stage.level_name;
    if (g_stageData().chapter == CHALLENGE_CHAPTER) {
        preview.title += "  " + textByKey("challenge_mode_difficulty_text_" + std::to_string(difficulty()));
    }
    preview.descWord = stage.level_desc;
    preview.bodyPower = stage.consume;
    preview.isModeNormal = stage.enter_times == StageRecord::NO_DAILY_LIMIT;
    // The tries are looked up for limited stages alone; for the others leftTimes keeps its -1.
    if (!preview.isModeNormal) preview.leftTimes = qxdata::Stage().getStage(stage.id).getRestTimes();
}

int weightOf(const PreviewEnemy& enemy) {
    const auto record = enemy.isBoss ? boss_xml_data(enemy.id) : monster_xml_data(enemy.id);
    // An enemy without a record weighs 0 and so sinks to the end of the sorted list.
    return record ? record->weight : 0;
}

std::vector<PreviewEnemy> enemiesOf(const LevelDrop& level, const StagePreviewOptions& options) {
    std::vector<PreviewEnemy> enemies;
    const auto add = [&](const std::string& id, bool isBoss) {
        enemies.push_back({id, isBoss, level.monster_level, level.monster_star, level.monster_color});
    };
    int monsters = static_cast<int>(level.mMonsters.size());
    // The bosses take their places out of the five: 8 monsters and 1 boss give 5 - 1 = 4 monsters,
    // followed by the boss. If the result is negative, the loop below adds no monster.
    if (options.cut) monsters = std::min(monsters, MOST_ENEMIES_SHOWN) - static_cast<int>(level.mBosses.size());
    for (int i = 0; i < monsters; ++i) add(level.mMonsters[i], false);
    for (const std::string& boss : level.mBosses) add(boss, true);
    // The sort is stable, so enemies of equal weight keep the order they were added in, monsters
    // before bosses.
    if (options.bossFirst) std::ranges::stable_sort(enemies, std::greater(), weightOf);
    return enemies;
}

const BagRows& starDropOf(const StageRecord& stage) {
    if (isRoleTrial(stage.id) && checkSystemInActivityTime(system_activity_time_eventlevel)) {
        // During the event period a role trial's star bag comes from the event row of the chosen
        // difficulty, counted from 1, in place of the stage's own bag.
        return level_drop_xml_data(atPosition(*event_level_xml_data(stage.id), difficulty())->activity_perfect_bag_id);
    }
    return level_drop_xml_data(stage.perfect_bag_id);
}

ItemTriples allDropsOf(const StagePreview& preview) {
    ItemTriples drops;
    for (const BagRows* bag : {&preview.level_drop_items, &preview.star_drop, &preview.first_drop}) {
        for (const BagRow& row : *bag) drops.push_back(row.item());
    }
    // An item found in several bags becomes one entry before the guild boss pay is put in.
    drops = RemoveItemRepeat(drops);
    if (preview.chapterType != chapter_guild_boss_type) return drops;
    for (const ItemTriple& pay : GUILD_BOSS_PAY) {
        // A drop of the same type and id is replaced, not added to, so the entry ends with the
        // pay's amount of 1.
        replaceOrAppend(drops, pay, [&](const ItemTriple& drop) { return drop.type == pay.type && drop.id == pay.id; });
    }
    return drops;
}

std::vector<ItemModel> rewardsOf(ItemTriples drops, int soulId) {
    // A soul id of 0 adds no soul. The list is a copy, so the soul enters the rewards but not the
    // preview's Props.
    if (soulId != 0)
        drops.push_back({soulId == StageRecord::LEAD_HERO_SOUL ? ITEM_LEAD_SOUL : ITEM_HERO_SOUL, soulId, 1});
    std::vector<ItemModel> rewards;
    for (const ItemTriple& drop : drops) rewards.push_back(GameItem::getItemModel(drop));
    // Heaviest first, and among equal weights the higher colour first; items equal in both keep
    // the order of the drops.
    std::ranges::stable_sort(rewards, std::greater(),
                             [](const ItemModel& item) { return std::pair(item.weight, item.color); });
    return rewards;
}

}  // namespace

StagePreview init_pass_data(const StagePreviewOptions& options) {
    const StageRecord& stage = chosenStage();
    const LevelDrop level = LevelDropInfo().getLevelDropInfo(stage.id, difficulty());

    StagePreview preview;
    describeStage(preview, stage);
    preview.enemies = enemiesOf(level, options);
    preview.level_monster_star = level.monster_star;
    preview.level_monster_color = level.monster_color;

    preview.level_drop_items = level_drop_xml_data(level.cardbag_id);
    if (options.withStarDrop) preview.star_drop = starDropOf(stage);
    // A first bonus of type 0 means that the stage has none.
    if (const ItemTriple& first = stage.firstBonus; options.withFirstDrop && first.type != 0) {
        // Stored as a bag of one row, so that allDropsOf can treat it like the other two.
        preview.first_drop = {{first.type, first.id, first.amount}};
    }
    // Has to follow the three bags and describeStage, since it reads the bags and the mode from
    // the preview.
    preview.Props = allDropsOf(preview);
    // Festival stages pass 0 here and so show no soul.
    preview.rewards = rewardsOf(preview.Props, preview.chapterType == STAGE_MODE_FESTIVAL ? 0 : stage.card_soul_id);
    return preview;
}

bool isChapterGetBonus(int mode, int chapterId, int chest) {
    // Chapter ids are turned into a position within their mode: if the mode's base id were 100,
    // chapter 103 would be tier 3 in the record of that chest.
    return isTierSet(qxdata::Stage().getThreeStarInfo(mode, chest), chapterId - chapterIDByMode(mode));
}
