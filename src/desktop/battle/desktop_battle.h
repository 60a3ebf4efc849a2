#pragma once

#include <functional>
#include <optional>

#include "base/weak.h"
#include "host/battle.h"

class BattleView;

// Stands in for the host's battle.
class DesktopBattle final : public NativeBattle {
public:
    // For tests: these hold for every later run.
    std::optional<bool> forcedWin;
    std::function<void(BattleStatistics&)> adjustStatistics;

    // The newcomer's first battle has no set-up and calls no end entry point.
    void playFirstBattle(bool maleLead, std::function<void()> ended);

    void restartFight() override;
    void fightingContinue() override { hold(false); }
    void fightingExit() override { hold(true); }

    const BattleStatistics& statistics() const override { return statistics_; }
    ItemTriples getFightGiftItems() const override;

    StoryItem getCurDialogItem() const override { return story_; }
    void continueStory() override { hold(false); }
    void onStartStory() override { hold(true); }
    void onEndStory() override { hold(false); }

private:
    void hold(bool held);
    void pause();

    Weak<BattleView> view_;
    BattleStatistics statistics_;
    StoryItem story_;
};

// The one that the desktop host has installed.
DesktopBattle& desktopBattle();
