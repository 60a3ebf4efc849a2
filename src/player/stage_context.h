#pragma once

#include <optional>

#include "base/item_triple.h"
#include "base/state.h"

enum class PvpMode { Normal, Match, Fair, GvgAtkDef, PassKill, TeamWar, QiYu };

// The current or next fight, as the stage screens and team editors set it up for the battle and its result screens.
struct StageContext {
    int mode = 1;
    int level = 0;
    int chapter = 0;
    int chapterIndex = 0;             // within its mode, from 1
    std::optional<int> hard;          // the difficulty last chosen for a challenge stage
    bool restart_fight_flag = false;  // the next fight-start reply replays the last battle
    PvpMode pvp_mode = PvpMode::Normal;
    int territory_order = 0;
    int qiyu_map_id = 0;
    int qiyu_node_id = 0;
    int entire_war_id = 0;
    int tower_order = 0;
};

inline StageContext& g_stageData() { return state<StageContext>(); }

// Makes the stage that `asked` names (its mode, level, chapter and difficulty) the current one, leaving the rest.
inline void takeStage(const StageContext& asked) {
    StageContext& stage = g_stageData();
    stage.mode = asked.mode;
    stage.level = asked.level;
    stage.chapter = asked.chapter;
    stage.chapterIndex = asked.chapterIndex;
    stage.hard = asked.hard;
}

// The drops that the server has drawn for the fight.
inline ItemTriples& g_levelWinGift() {
    struct WinGifts {
        ItemTriples items;
    };
    return state<WinGifts>().items;
}
