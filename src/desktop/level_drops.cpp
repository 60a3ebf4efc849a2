/*
 * Answers what a stage's enemies and card bag are from the tables alone. A row for the level and
 * difficulty goes first; failing that, the level's row in its chapter serves, whatever the
 * difficulty.
 */
#include "desktop/level_drops.h"

#include "tables/challenges.h"

namespace {

Record<StageRecord> stageAt(int levelId, int difficulty) {
    const auto difficulties = event_level_xml_data(levelId);
    if (difficulties && atPosition(*difficulties, difficulty)) return atPosition(*difficulties, difficulty);
    return tables::_level(getChapterIDByLevel(levelId), levelId);
}

}  // namespace

LevelDrop levelDropFromTables(int levelId, int difficulty) {
    const StageRecord& stage = *stageAt(levelId, difficulty);
    return {.monster_level = stage.monster_level,
            .monster_star = stage.monster_star,
            .monster_color = stage.monster_color,
            .cardbag_id = stage.cardbag_id,
            .mMonsters = stage.monsters,
            .mBosses = stage.bosses};
}
