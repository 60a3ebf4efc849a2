#pragma once

#include "player/events/play_hub.h"
#include "ui/screen.h"

// The colour lanterns of the play hub: the player bets on up to a limit of fifteen lanterns before each of the
// day's draws; the prize tier follows how many of the three drawn lanterns were guessed. "LANTERN" while shown.
class LanternLayer : public Screen {
public:
    explicit LanternLayer(const LanternCycleState& cycle);

    static LanternLayer* find();

    void updataUI();

private:
    void init();
    void drawTime();
    void tickCountdown();
    void drawLastResult();
    void buildPrizes();
    void pick(int number, Widget& lantern);
    void drop(int number, Widget& lantern);
    void runFloat(Widget& lantern, std::optional<int> number);
    void dimBets();
    void bet();
    bool checkTime() const;
    Widget& lanternAt(int number) const;

    LanternCycleState cycle_;
    std::vector<int> bets_;
    std::vector<int> picks_;
    std::map<int, Vec2> homes_;
};
