#pragma once

#include <functional>
#include <optional>
#include <string_view>

class Node;

struct BattleReadyOptions {
    bool withSweep = true;
    std::function<void()> backStep = {};  // pushed when there is one
};

// What to sweep, in the mode that `g_stageData` names.
struct SweepTarget {
    int level = 0;
    int camp = 0;  // of the territory
    // The material that the player is after, and the hero who needs it: for a colour or else for a mystery.
    std::optional<int> goalItem = {};
    std::optional<int> goalHero = {};
    bool mysteryMode = false;
};

namespace routes::stage {

// The stage map. What is left out is as the map last showed it; `onBuilt` runs before the back step is set.
void openMap(std::optional<int> mode = {}, std::optional<int> index = {}, const std::function<void()>& onBuilt = {});
inline void reopenMap() { openMap(); }
// The same, at the player's furthest chapter.
void AutoToPass(int mode);

// An open map hides its levels behind a level's panel, shows them again, or turns to a mode's remembered chapter.
void hideStageButtons();
void showStageButtons();
void showMode(int mode);

// A new save-road button, which keeps itself up to date through `updateJiushiBtns`.
Node* createJiushiBtn();
void updateJiushiBtns();

// The panel of the level that `g_stageData` names.
void showBattleReady(const BattleReadyOptions& options = {});
void closeBattleReady();

// It checks nothing: the opener has seen to the stars and the feature lock.
void openSweep(const SweepTarget& target);
// The sweep button's action on the level that `g_stageData` names: the sweep dialog once the level has three stars;
// short of them, with `mode` "JUMP", the level's chapter, leaving the soul sources, else the tip that asks for them.
// True when it went to the chapter.
bool _execute_sweep_btn(const SweepTarget& target, std::string_view mode = {});

// The difficulties of a challenge level.
void openDifficultyPicker(int level);
// An open picker shows the entries left again.
void updateDifficultyPicker();
// Asks for the challenges' entries, and redraws the challenge hall and the picker.
void refreshChallengeEntries();

}  // namespace routes::stage
