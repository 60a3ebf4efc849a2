#pragma once

#include "desktop/battle/battle_plan.h"
#include "ui/screen.h"

class FighterView;

// Shows a planned battle blow by blow.
class BattleView : public Screen {
public:
    struct Listeners {
        std::function<void()> ended;
        std::function<void()> pauseTapped;  // without it there is no pause button
    };

    BattleView(const BattleSetUp& setUp, BattlePlan plan, Listeners listeners);

    void setHeld(bool held) { held_ = held; }

private:
    void showHeading(const BattleSetUp& setUp);
    void addFighters(BattleSide side);
    void addCompanions(const BattleSetUp& setUp);
    void onFrame(double seconds) override;
    void strike(const Blow& blow);
    void celebrate();

    BattlePlan plan_;
    Listeners listeners_;
    Weak<Widget> field_ = widget("center.field");
    Weak<Button> pause_ = widget("right_up.btn_pause");
    std::array<std::vector<Weak<FighterView>>, 2> fighters_;
    double clock_ = 0;
    std::size_t step_ = 0;
    bool held_ = false;
};
