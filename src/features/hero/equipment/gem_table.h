#pragma once

#include "features/hero/equipment/equip_common.h"

class GemUpLevelListItem;

// A row for each socket of a piece: its gem, the next one, and the price of that.
class EquipGemTable : public View {
public:
    EquipGemTable();

    void UpdateGemTable(const SelectedPiece& shown);

private:
    std::vector<Weak<GemUpLevelListItem>> rows_;
};
