#pragma once

#include "features/hero/equipment/equip_common.h"

// A piece as it is and one star higher, and the price of that star.
class EquipAwakeTable : public View {
public:
    EquipAwakeTable();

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
};
