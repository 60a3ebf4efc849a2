#pragma once

#include <functional>

#include "ui/screen.h"

// Where the celebration points come from, and how many each source has brought.
class GetCelebrationPointsLayer : public Screen {
public:
    GetCelebrationPointsLayer();

    void updateui();
};

// The score boxes, claimed once the points reach them, and a preview of the big boxes.
class BoxCelebrationPointsLayer : public Screen {
public:
    BoxCelebrationPointsLayer();

    static BoxCelebrationPointsLayer* find();

    void updateInfo();
    void showAwardList();
    void close() override;

private:
    void getReward(int box);
};

// Asks before a wish is made.
class WishingSureLayer : public Screen {
public:
    WishingSureLayer();

    // The wish's item name, its amount and its wait in whole minutes.
    void setTipString(const std::string& name, std::int64_t count, int minutes);
    void setSureCallback(std::function<void()> confirm) { confirm_ = std::move(confirm); }

private:
    std::function<void()> confirm_;
};

// The question of the wish confirmation, as rich text.
std::string wishQuestion(const std::string& name, std::int64_t count, int minutes);
