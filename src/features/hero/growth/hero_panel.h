#pragma once

#include "features/hero/growth/growth_page.h"
#include "features/hero/growth/upgrade_main_layer.h"

class AscandPropList;
struct MaterialSlot;
struct ColorStep;

// Stands beside the picture, skill and level-up tabs: the hero's header, attributes, talent and colour materials.
class HeroPanel : public GrowthPage {
public:
    explicit HeroPanel(UpgradeMainLayer& screen);

    void showSectionsOf(UpgradeMainLayer::Tab tab);
    void update();
    void _updateUpgradeAttr();
    void _updateArmature();
    void updateBonds();
    void celebrateInlay(const std::vector<int>& slots);

private:
    void _updateBaseInfo();
    void _updateUpgradeColor();
    void updateTalentInfo();
    // A material is ready to inlay: the inlay-all button lights up with a badge, and so does the level-up tab.
    void UpdateInlayBtn();
    void UpdateAscandPropInfo(const MaterialSlot& slot);
    void InlayCallback();
    void AscandCallback();

    Weak<AscandPropList> materials_;
    Weak<Button> inlay_ = widget("color.btn_inlay");
    Weak<Button> ascend_ = widget("color.btn_ascand");
};
