/*
 * Gives the equipment pages their common parts: facts derived from a piece, the card that shows
 * it, and the list of materials an operation costs. A tapped material either goes straight to its
 * own route or is parked in the player's state while stage progress is requested. The reply then
 * takes it out and opens the popup, so the order is store, send, take.
 */
#include "features/hero/equipment/equip_common.h"

#include "base/game_text.h"
#include "base/number.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_sources.h"
#include "player/stats/hero_bonuses.h"
#include "protocol/stage_progress.h"
#include "routes/bag.h"
#include "rules/badges/checks.h"
#include "rules/badges/heroes.h"
#include "tables/equipment.h"
#include "ui/game_color.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"
#include "widgets/item_source.h"

namespace {

constexpr int SHOWN_ATTRS = 2;
constexpr int ASCEND_CARD_ID = 5007;

// The material whose stages were asked for; the first reply takes it, so two taps open one popup.
struct SourceRequest {
    static constexpr Scope scope = Scope::Player;
    std::optional<ItemTriple> material;
};

// Empties the request before opening, so a further reply finds nothing and returns. The card is
// recognised by its id alone and goes to the bag route under ITEM_EQUIP_COLOR, whatever type the
// request carried.
void openRequestedSource() {
    const auto material = std::exchange(state<SourceRequest>().material, std::nullopt);
    if (!material) return;
    if (material->id == ASCEND_CARD_ID) return routes::bag::openPropOrigin(ITEM_EQUIP_COLOR, ASCEND_CARD_ID);
    openItemSource(material->type, material->id);
}

class EquipPropListItem : public View {
public:
    EquipPropListItem() : View("ui_main/GeneralEquip/PropListItem") { setName("material"); }

    void UpdateItem(const ItemTriple& material) {
        addFitted<PropItem>(at("icon"))->SetItemData(material.type, material.id);
        textAt("amount")->setString(std::to_string(getPropNumber(material)) + "/" + std::to_string(material.amount));
        textAt("amount")->setStyle(isHeld(material) ? "good" : "bad");
        at("plus")->setVisible(!isHeld(material));
        if (!isHeld(material)) commonFadeInOut(at("plus"));
        setCallback([material] { ClickCallBack(material); }, feedback::soundOnly);
    }

private:
    // Stars and awake stones need no stage data and leave at once. Anything else must have at
    // least one stage in the source table, or the tap does nothing; the ascend card passes this
    // test too before openRequestedSource sends it its own way.
    static void ClickCallBack(const ItemTriple& material) {
        if (material.type == ITEM_EQUIP_STAR || material.type == ITEM_AWAKE_STONE) {
            return routes::bag::openPropOrigin(material.type, material.id);
        }
        const auto stages = lookup(g_items_source_tbl(), material.id);
        if (!stages || stages->empty()) return;
        // Stored before sending, because the reply reads it from there. A tap on another material
        // before the reply replaces this one, so the popup shows the last tapped.
        state<SourceRequest>().material = material;
        sendMessage(GetLevelInfo{}, [] { openRequestedSource(); });
    }
};

// The level's row says which attribute stands at the position, while the number shown is a total
// that also takes in grade and star. No level row, no entry at the position or type 0 hides the
// row.
void SetAttrText(Widget& row, const SelectedPiece& shown, int position) {
    const auto& [slot, level, grade, star] = shown.piece;
    const Record<EquipStep> step = EquipConfig::GetEquipLevelUp(shown.cardId, slot, level);
    const Record<AttrBonus> attr = step ? atPosition(step->attrs, position) : Record<AttrBonus>();
    row.setVisible(attr && attr->type != 0);
    if (!row.isVisible()) return;
    const double total = EquipConfig::GetCustomEquipAttrByCustom(shown.cardId, slot, attr->type, level, grade, star);
    row.textAt("label")->setString(GameText::GetAttrName(attr->type).label + ":");
    row.textAt("value")->setString("+" + numberText(total));
}

}  // namespace

HeroInfo& SelectedPiece::hero() const { return *qxdata::Heros().getHero(cardId); }
int SelectedPiece::levelCap() const { return EquipConfig::GetEquipLevelLimit(piece.m_iAscand); }
bool SelectedPiece::hasAwakeBadge() const { return isFunctionOpen(FUNCTION_GEMS) && isAEquipeAwake(cardId, slot()); }

void showPieceCard(Widget& card, const SelectedPiece& shown) {
    // The names bind by position, so they depend on the order of EquipInfo's fields. Reordering
    // those would swap the numbers without a compile error.
    const auto& [slot, level, grade, star] = shown.piece;
    auto* icon = addFitted<EquipItem>(card.at("icon"));
    icon->SetItemData(shown.cardId, slot, star, grade, level);
    icon->SetShowLevel(false);
    icon->SetShowStar(false);
    Text* name = card.textAt("name");
    name->setString(EquipConfig::GetEquipStar(shown.cardId, slot, star)->name + " +" + std::to_string(level));
    GameColor::FormatEquipName(name, grade);
    // Counts the stars beyond the first, so star 3 shows 2.
    card.textAt("m_TxtStar")->setString(star - 1);
    for (int position = 1; position <= SHOWN_ATTRS; ++position) {
        SetAttrText(*card.at("attr_" + std::to_string(position)), shown, position);
    }
}

void EquipPropList::UpdatePropList(const ItemTriples& materials) {
    at<ListView>("list")->setItems<EquipPropListItem>(
        materials, [](EquipPropListItem& cell, const ItemTriple& material) { cell.UpdateItem(material); });
}
