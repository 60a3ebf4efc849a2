#pragma once

#include "features/hero/equipment/equip_common.h"

// Strengthens a piece up to the cap of its grade, and there ascends it.
class EquipStrengthenTable : public View {
public:
    EquipStrengthenTable();

    void UpdateStrengthenTable(const SelectedPiece& shown);
    void ShowEquipEffect();

private:
    void UpdateStrengthen();
    void UpdateAscend();
    // On the price of `panel`, the strengthen or the ascend one.
    void showCoins(std::string_view panel, const std::optional<ItemTriple>& coins);
    std::optional<ItemTriple> strengthenCoins() const;
    bool checkHeroLevel() const;
    void strengthenFully() const;

    SelectedPiece shown_;
    Weak<EquipPropList> materials_;
};
