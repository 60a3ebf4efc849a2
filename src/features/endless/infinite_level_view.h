#pragma once

#include "protocol/endless.h"
#include "protocol/rankings.h"
#include "ui/screen.h"

// "Infinite_Layer": the endless levels' entry, with the player's two ranks, today's top three and the score rewards.
class InfiniteLevelView : public Screen {
public:
    InfiniteLevelView();

    void updateLight();
    void updateSelfRanking();
    void updateRanking();

private:
    void init();
    void createRanking(int position);
    void onRankBtn();
    void onIntegralBtn();
    void onHufuStoreBtn();
    void onRewardBtn();
    void onEnterBtn();
};

namespace InfiniteLevelController {

void showInfiniteLevelLayer();
void closeInfiniteLevelLayer();
// Both ranking requests, whose callbacks keep the replies and redraw an open screen.
void pullRankData();
void syscSelfRankData(const GetUnlimitLevelSelfRank::Reply& reply);
void syscRankData(const ModeRanking& reply);

}  // namespace InfiniteLevelController
