#pragma once

#include "ui/screen.h"

// The boxes that the collection's talent score opens.
class ScoreRewardLayer : public Screen {
public:
    ScoreRewardLayer();

    void updateRewardInfo();
};
