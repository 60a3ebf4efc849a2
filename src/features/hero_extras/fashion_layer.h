#pragma once

#include "ui/screen.h"

struct FashionRow;

inline constexpr int MAIN_FASHION_ATTRS = 4;  // attack, defence, HP, crit

// Over the growth screen: one hero's fashions as cards, to try on, wear and take off.
class FashionLayer : public Screen {
public:
    explicit FashionLayer(int heroId);

    void close() override;

private:
    void showAttribute();
    void OnRestore();
    void touchCallBack(int fashionId);
    void ShowHeroFashion();
    void _initFashion();
    void updateButton();
    void setEquipID(int fashionId);
    void setheroFashion(int fashionId);

    int heroId_;
    int EquipID = 0;
    std::vector<int> shownIds_;
    Weak<ListView> cards_ = widget("cards");
};

// The popup that sums what the owned, unexpired fashions add to every hero.
class AttributeLayer : public Screen {
public:
    AttributeLayer();

    void close() override;

private:
    static std::array<double, MAIN_FASHION_ATTRS> init_attri_percent();
    void initShowNum(const std::array<double, MAIN_FASHION_ATTRS>& sums);
};
