#pragma once

#include "features/hero/growth/growth_page.h"
#include "protocol/hero_growth.h"

// Spends books on new values for the four attributes, which the player then saves or discards.
class TrainingPanel : public GrowthPage {
public:
    explicit TrainingPanel(UpgradeMainLayer& screen);

    void _updatePeiyang();
    void _updatePeiyangArmature();

private:
    void initOption(TrainingKind kind);
    void selectOption(TrainingKind kind);
    void updateAttribute(int code);
    void showtraininfo(int code);
    void train();
    void save();
    void discard();

    Widget& option(TrainingKind kind) const;
    Widget& attributeRow(int code) const;
    double capOf(int code) const;
    bool isFull(int code) const;
    bool allPeiyangAttrFull() const;

    TrainingKind selected_ = TRAINING_NORMAL;
};
