#pragma once

#include "features/pet/pet_feeding.h"
#include "ui/view.h"

class HeadIcon;

// The four foods, which are fed by pressing and holding, and the quick level-up.
class PetLevelPage : public View {
public:
    // `onFed` runs after each item that a press feeds.
    explicit PetLevelPage(std::function<void()> onFed);

    void updatePageLevel(int petId);

protected:
    void onExit() override;

private:
    struct Food {
        Weak<HeadIcon> icon;
        int id = 0;
        std::int64_t left = 0;  // in the bag, less what was fed since the last refresh
        std::int64_t pressCount = 0, pressMost = 0;
    };

    void createExpItem(Food& food, int id);
    void beginPress(Food& food);
    void startHold(Food& food);
    void feedWhileHeld(Food& food);
    void feedOne(Food& food);
    void endPress(Food& food);
    void quickLevelUp() const;

    std::function<void()> onFed_;
    std::array<Food, PET_FOODS.size()> foods_;
    int petId_ = 0;
};
