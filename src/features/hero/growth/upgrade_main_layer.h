#pragma once

#include "player/heroes/hero_info.h"
#include "ui/page_table.h"
#include "ui/screen.h"

class HeroEquipPage;
class HeroPanel;
class MysteryPanel;
class TrainingPanel;
class UpgradeLevelUpLayer;
class UpgradePictureLayer;
class UpgradeSkillLayer;

// The hub from which one hero at a time is raised. A hidden tab is only marked, and redrawn when it is next shown.
class UpgradeMainLayer : public Screen {
public:
    enum class Tab { Picture, Skill, LevelUp, Equipment, Training };

    // The lead hero when there is no id; `mode` is a HeroPage.
    explicit UpgradeMainLayer(std::optional<int> heroId = {}, int mode = 0);
    void show();

    int getCardID() const { return current_id; }
    HeroInfo& hero() const;
    void setTabBadge(Tab tab, bool on);

    // Set by whoever changed what the shared hero panel shows, before `updateUI`.
    bool isNeedUpdateCommon = false;

    void updateUI();
    void updateUIForce();
    void setLevelUpLayerDirty(bool dirty) { isNeedUpdateLevelup = dirty; }
    void updateUIAfterUpgradeLevel();
    void updateUIAfterUpgradeColor();
    void updateUIAfterUpgradeStar();
    void updateUIAfterUpgradeProp(const std::vector<int>& slots);
    void UpdateUpgradeRelation();
    void CheckJiBanCircle();
    // `before` is the shown hero's piece as it was before the change.
    void UpdateUIEquip(std::optional<EquipInfo> before = {}, bool levelled = false, bool awakened = false);
    void refreshGemPanel();
    void updateUIGold();
    void UpdateUniversal();
    void _updatePeiyang();
    void updateMystery();
    void skillUpMysteryAnimation();
    void showMysteryOnSkill(int slot);
    void UpdateArrow();
    void updateFight();
    void updateSideButton();
    void updateHeroArmature();

private:
    void initTabs();
    void initSideButtons();
    void openMode(int mode);
    bool mayOpen(int functionId);
    void setLockStatus();
    void showTab(Tab tab);
    void showPicture();
    void showSkills();
    void showLevelUp();
    void showEquipment();
    void stepHero(int step);

    void updateSkillTab();
    void updateLevelUpTab();
    void updateEquipTab();
    void updateEquipBadge();
    void floatEquipGains(const EquipInfo& before) const;
    void onRecycle();
    void onFashion();
    Button* tabButton(Tab tab) const;

    int current_id;
    int jump_mode;
    std::vector<int> hero_list;  // fixed for the screen's life
    bool isNeedUpdatePicture = false, isNeedUpdateSkill = false, isNeedUpdateLevelup = false, isNeedUpdateBuddy = false;

    ZEKPageTable tabs_;
    Weak<Widget> leftPane_ = widget("left_pane");
    Weak<Widget> rightPane_ = widget("right_pane");
    Weak<HeroPanel> heroPanel_;
    Weak<TrainingPanel> training_;
    // Each of these is made when it is first shown.
    Weak<UpgradePictureLayer> picture_layer;
    Weak<UpgradeSkillLayer> skill_layer;
    Weak<MysteryPanel> mysteries_;
    Weak<UpgradeLevelUpLayer> levelup_layer;
    Weak<HeroEquipPage> buddy_layer;
};
