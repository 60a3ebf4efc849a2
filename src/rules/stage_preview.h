#pragma once

#include <string>
#include <vector>

#include "player/game_item.h"

struct PreviewEnemy {
    std::string id;
    bool isBoss = false;
    int level = 1;
    int star = 1;
    int color = 1;
};

// What is shown of a stage before its fight.
struct StagePreview {
    int chapterType = 0;  // the mode
    std::string title;
    std::string descWord;
    int bodyPower = 0;          // the energy it costs
    bool isModeNormal = false;  // its tries are unlimited
    int leftTimes = -1;

    std::vector<PreviewEnemy> enemies;
    int level_monster_star = 1;
    int level_monster_color = 1;

    BagRows level_drop_items;
    BagRows star_drop;
    BagRows first_drop;
    ItemTriples Props;               // all those drops, one entry an item
    std::vector<ItemModel> rewards;  // the same with the stage's souls, the best first
};

struct StagePreviewOptions {
    bool bossFirst = false;      // sorts the enemies by their weight
    bool cut = false;            // to five enemies
    bool withStarDrop = false;   // of a three-star clear
    bool withFirstDrop = false;  // of the first clear
};

// Of the stage that `g_stageData` names.
StagePreview init_pass_data(const StagePreviewOptions& options = {});

// Whether the chapter's star chest at that position, from 1, has been taken.
bool isChapterGetBonus(int mode, int chapterId, int chest);
