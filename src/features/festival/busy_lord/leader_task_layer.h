#pragma once

#include <array>

#include "tables/activity/festival_events.h"
#include "ui/screen.h"

class HeroInfo;

// One busy-lord task: up to five heroes, the rate they earn and the rewards it predicts, and the dispatch.
class LeaderTaskLayer : public Screen {
public:
    LeaderTaskLayer(int taskID, int newID, int star);

    using Team = std::array<int, 5>;
    const Team& getMyTeam() const { return myTeam; }
    void setMyTeam(int slot, int cardId) { myTeam.at(slot - 1) = cardId; }  // slots count from 1
    void ShowMyTeam();
    void showAddPercent();
    void updateGetReward();

private:
    void initmain();
    void showWantedPersonalities();
    void tapSlot(int slot);
    void showSlotBadges(Widget& slot, const HeroInfo& hero);
    void dispatch();
    const BusyTask& task() const;
    const BusyTaskGrade& grade() const;

    int taskID, newID, star;
    Team myTeam{};
    int percent = 0;
    BusyHeroNeed need = BusyHeroNeed::Any;
};

// Picks a hero for one slot of the open task.
class LeaderSelectHeroLayer : public Screen {
public:
    LeaderSelectHeroLayer(BusyHeroNeed need, int taskID, int slot);

private:
    void pick(int cardId);

    int slot_;
};

// The bonus of the task's wanted personalities that the hero carries, in percent.
int wantedBonus(const HeroInfo& hero, const BusyTask& task);
// "Tướng Công" and the other names of the kinds a task may ask for.
std::string_view needName(BusyHeroNeed need);
