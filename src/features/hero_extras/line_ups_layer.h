#pragma once

#include "tables/small_features.h"
#include "ui/screen.h"

enum class LineupBox { Taken = 1, Claimable = 2, NotClaimable = 3 };

// The designers' recommended teams by stage of play, each with a reward once all its heroes are the player's.
// Named, so that a jump from a hero's soul sources clears it with the screens under it.
class RecommendLayer : public Screen {
public:
    RecommendLayer();

    void updataRed();

private:
    void chooseCallback(int tab);
    void showRecommend(int type);
    void showBlackboard();
    void fillRow(Widget& row, const RecommendedLineup& lineup, std::string_view bitmap);
    void fillSlot(Widget& slot, const RecommendedLineup::Member& member);
    void openBox(Widget& box, const RecommendedLineup& lineup, LineupBox state);

    std::vector<RecommendedLineup> lineups_;
    Weak<ListView> list_ = widget("list");
};

// The reward of one line-up, over the line-ups popup.
class LineupBonus : public Screen {
public:
    LineupBonus(const RecommendedLineup& lineup, LineupBox state, Weak<Widget> box);

private:
    void claim();
    void showState(LineupBox state);

    int lineupId_;
    Weak<Widget> box_;
};
