#pragma once

#include "ui/screen.h"

// The difficulties of a challenge level, each opened by a team level.
class ChallengeMoreModeLayer : public Screen {
public:
    explicit ChallengeMoreModeLayer(int levelId);

    void updataUI();

private:
    void _enterCallback(int difficulty, int openingLevel);

    int levelId_;
};
