/*
 * Holds a copy of the listed amulets and the ids picked from it, which taps, the quick choice and
 * the reward preview all work on.
 */
#pragma once

#include "features/hero_extras/amulet_list_layer.h"
#include "ui/screen.h"

// Melts up to 99 spare amulets into gold and items.
class AmuletRefineryLayer : public Screen {
public:
    AmuletRefineryLayer();

    void close() override;
    void updateInfo();
    void refinerySuccess();

    const std::vector<std::int64_t>& choice() const { return choice_; }

private:
    static void sortAmuletList(std::vector<ShownAmulet>& amulets);
    void clickNode(std::int64_t uniqueId);
    void updateReward();
    void confirmRefinery();
    void showQuickChoose();
    void closeQuickChoose();
    void confirmQuickChoose();
    bool isChosen(std::int64_t uniqueId) const;
    void choose(std::int64_t uniqueId);
    AmuletNode* nodeOf(std::int64_t uniqueId) const;

    // In grid order, as updateInfo last read them; later changes in the store don't show here.
    std::vector<ShownAmulet> shown_;
    std::vector<std::int64_t> choice_;  // in the order chosen
    Weak<ScrollView> grid_ = widget("grid");
};
