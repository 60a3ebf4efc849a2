#pragma once

#include "protocol/fight.h"
#include "ui/screen.h"

// What the new-best popup shows of an arena result.
struct HistoryMaxDisplay {
    int currScore = 0;
    int currRank = 0;
    int historyRank = 0;
    int upScore = 0;
    int upRank = 0;
    int gainType = 0;
    int gainID = 0;
    std::int64_t gainNum = 0;
};

// The popup of a new best arena rank and its diamonds.
class HistoryMaxScoreView : public Screen {
public:
    HistoryMaxScoreView();
    void setData(const HistoryMaxDisplay& data);

private:
    void playEntry();

    ImageView* gainIcon_ = nullptr;
    Text* gainNum_ = nullptr;
};

namespace HistoryMaxScoreController {

// Shows nothing for a result without diamonds.
void showPvpMaxScore(const ArenaResult::Reply& result);
HistoryMaxDisplay convertPvpData(const ArenaResult::Reply& result);

}  // namespace HistoryMaxScoreController
