#pragma once

#include "base/item_triple.h"
#include "routes/hero_extras.h"
#include "ui/screen.h"

class HeroInfo;
struct HeroMystery;

// Over the growth screen: the choice of a seven-star hero's final mystery, its levels, and a preview of both branches.
class MysteryLayer : public Screen {
public:
    MysteryLayer(int heroId, FinalMysteryMode mode);

    void updateDetail();
    void UpdateUniversal() { updateDetail(); }
    void close() override;

private:
    void createChoose();
    void createNormal();
    void showPreview();
    // Both lists of stages side by side, with their choose buttons or, for a preview, without.
    void showBranches(bool choosable);
    void switchBack();
    void updateNormal();
    void fillStages(Widget& list, int branch, int finalLevel) const;
    void showPips(int subLevel);
    void showStep(const HeroMystery& mysteries, int level);
    void showCosts(const ItemTriples& costs);
    void upgradeFinal();
    void chooseFinal(int branch);
    void restore();
    void blockTouches(double seconds);
    void chooseFinalAnimation();
    void upgradeAnimation(int level);

    HeroInfo& hero() const;
    const HeroMystery& mysteries() const;

    int heroId_;
    bool affordable_ = false;
    Weak<Widget> normal_ = widget("normal"), detail_ = widget("detail");
};
