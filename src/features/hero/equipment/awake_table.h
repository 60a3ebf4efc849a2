#pragma once

#include "features/hero/equipment/equip_common.h"

class UniversalEquipLayer;

// A piece as it is and one star higher, and the price of that star.
class EquipAwakeTable : public View {
public:
    EquipAwakeTable();
    ~EquipAwakeTable() override;

    void UpdateAwakeTable(const SelectedPiece& shown);
    void ShowEquipEffect();

private:
    void showUnlock();
    void UpdateConsume();
    void UpdateAwakeList(bool isFull);
    void openExchange();
    void openPreview() const;

    SelectedPiece shown_;
    Weak<Widget> offer_ = widget("offer");
    Weak<EquipPropList> materials_;
    Weak<UniversalEquipLayer> exchange_;  // in the running scene, above the back button, while this lives
};
