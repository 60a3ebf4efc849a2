#pragma once

#include <functional>

enum class EventFight { Gourd, ScoreLevel, MergeBoss };

// The team editor of an event's boss stage: it saves the land team, then starts the fight. Its back step closes it
// and then runs `onBack`.
void openEventTeamEditor(EventFight fight, int levelId, std::function<void()> onBack = {});
