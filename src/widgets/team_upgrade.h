#pragma once

#include "ui/screen.h"

// What a rise of the player's level has changed.
class TeamUpgrade : public Screen {
public:
    TeamUpgrade(int oldLevel, int newLevel);

private:
    void showRow(int row, std::int64_t before, std::int64_t after);
};
