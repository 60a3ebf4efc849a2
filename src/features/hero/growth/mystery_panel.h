#pragma once

#include "features/hero/growth/growth_page.h"

struct HeroMystery;
struct NormalMystery;

// Beside the skill tab: the hero's four mysteries and the way to the final one, once its skills are high enough.
class MysteryPanel : public GrowthPage {
public:
    explicit MysteryPanel(UpgradeMainLayer& screen);

    void updateMystery();
    void skillUpMysteryAnimation();

private:
    void onFrame(double seconds) override;
    int shownInStrip() const;
    bool stripAtEnd() const;
    void fitStrip();
    void placeEmblem();
    void showMoreSigns();
    void showLock(int threshold);
    void showStrip(const HeroMystery& mysteries);
    void showMysteryDetail(int index);
    void showNormalDetail();
    void showFinalDetail();
    void activeMystery();

    Widget& stripItem(int index) const;
    const NormalMystery& selected() const;
    bool meetsConditions() const;

    int current_mystery_index = 1;
    int firstInactive_ = 1;  // selected by each refresh
    const bool lesson_;      // opened in a lesson, whose card stands beside the locked emblem
};

// What the skill tab's badge says.
bool hasMysteryToRaise(int heroId);
