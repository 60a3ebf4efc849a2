#pragma once

#include "base/item_triple.h"
#include "player/heroes/hero_info.h"
#include "ui/view.h"

inline constexpr const char* EQUIP_UPGRADE_EFFECT = "effect_252";

// The piece that the tabs show, as read at the last refresh.
struct SelectedPiece {
    int cardId = 0;
    EquipInfo piece;

    int slot() const { return piece.m_iType; }
    HeroInfo& hero() const;
    int levelCap() const;
    bool hasAwakeBadge() const;
};

// Fills the "icon", "name", "m_TxtStar" and the two attribute rows of a card.
void showPieceCard(Widget& card, const SelectedPiece& shown);

// The row of what an operation consumes. A tap on a material tells where to get it.
class EquipPropList : public View {
public:
    EquipPropList() : View("ui_main/GeneralEquip/PropList") {}

    void UpdatePropList(const ItemTriples& materials);
};
