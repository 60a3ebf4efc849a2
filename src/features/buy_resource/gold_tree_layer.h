#pragma once

#include "features/buy_resource/curreny_common_layer.h"

struct GoldHarvest;

// Turns diamonds into gold, a step at a time or five, and lists what each step gave.
class GoldTreeLayer : public PurchaseView {
public:
    GoldTreeLayer();

    // `firstStep` is the number of the first of these purchases today.
    void showResults(int firstStep, const std::vector<GoldHarvest>& results);
    void showNotEnoughVipLevel() override;

private:
    void initLayer();
    void showLimitState(bool atLimit);
    void continueUse();
    void createItem(int step, const GoldHarvest& result);

    Weak<ListView> results_ = widget("center.results");
};
