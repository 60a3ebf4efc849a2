#pragma once

#include "ui/screen.h"

class PackageItem;
class TacticsAddLayer;

// Lists the tactics, unlocks and levels the chosen one, and puts it in use; the five places show what it gives.
class TacticsLayer : public ZEKDialogBase {
public:
    TacticsLayer();

    int GetTacticsID() const { return m_iTacticsID; }

    void ShowLevelLayer();
    void UpdateTacticsList();
    void UpdateTacticsAll();
    void UpdateTacticsAchieve();
    void TacticsLevelUp();

private:
    void SelectTactics(int position);
    void ShowActiveLayer();
    void ShowAchieveAdd();
    void CheckAchieverRed();
    void ShowUseTacticsAttrText(int oldId, int newId);
    void UpdateTacticsHeroList();
    void showRecycle();
    void showLevelUp();
    void showAchievements();
    void activate();
    void use();

    int m_iTacticsID = 1;
    Weak<TacticsAddLayer> levelLayer_;
    Weak<ListView> list_ = widget("tactics");
    Weak<PackageItem> cost_;
};
