#pragma once

#include <functional>

// Each opens a mode's team editor and pushes the back step that closes it and then runs `onBack`.
namespace routes::team {

using OnBack = std::function<void()>;

// For the level that `g_stageData` names.
void openStageEditor(OnBack onBack = {});
// Starts that level with the stored team, and shows no editor.
void fightStageAtOnce();

void openEndlessEditor(OnBack onBack = {});
// Against the arena's selected enemy.
void openArenaEditor(OnBack onBack = {});
// These two only save the attack team, and go back by themselves.
void openGuildWarEditor(OnBack onBack = {});
void openRankPickEditor(OnBack onBack = {});
void openEntireWarEditor(int levelId, OnBack onBack = {});
void openAdventureEditor(int mapId, int nodeId, OnBack onBack = {});

}  // namespace routes::team
