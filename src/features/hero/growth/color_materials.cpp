/*
 * Turns a hero's current colour step into material slots, lists them as icons and shows one of
 * them in detail. Each slot holds the counts and the inlaid state read when it was built, so after
 * a change the slots must be built again. A tap in the list goes to the caller's function with its
 * slot. The detail screen then sends a request to inlay the material or to find where it drops,
 * and closes.
 */
#include "features/hero/growth/color_materials.h"

#include "base/game_text.h"
#include "base/item_type.h"
#include "base/number.h"
#include "features/hero/growth/growth_common.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_sources.h"
#include "protocol/hero_growth.h"
#include "protocol/stage_progress.h"
#include "tables/heroes.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"
#include "widgets/item_source.h"

namespace {

constexpr int MARK_LOWEST_OPACITY = 88;

void addMaterialIcon(Widget* spot, int itemId) { addFitted<PropItem>(spot)->SetItemData(ITEM_COLOR_MATERIAL, itemId); }

class AscandPropListItem : public View {
public:
    AscandPropListItem() : View("ui_main/UpgradePicture/AscandPropListItem") {}

    // An inlaid slot shows the bare icon. Any other keeps the mask and gets one pulsing mark:
    // inlay when it is ready, get when it isn't.
    void UpdateItem(const MaterialSlot& slot) {
        addMaterialIcon(at("m_PlItem"), slot.m_iItemID);
        at("m_PlMask")->setVisible(!slot.isInlaid());
        if (slot.isInlaid()) return;
        Widget* mark = at(slot.isReady() ? "m_PlInlay" : "m_PlGet");
        mark->setVisible(true);
        pulseOpacity(*mark->at("plate"), MARK_LOWEST_OPACITY);
    }

    void ShowEffect() { GameEffect::SetEffect("effect_239", at("m_PlEffect"), 1.05); }
};

}  // namespace

std::vector<MaterialSlot> materialSlotsOf(const HeroInfo& hero) {
    std::vector<MaterialSlot> slots;
    const Record<ColorStep> step = evolution_xml_data(hero.getType(), hero.getColor());
    // Without a row for this type and colour the loop doesn't start, and the list is empty.
    for (int position = 1; step && position <= HERO_MATERIAL_SLOTS; ++position) {
        const ColorSlot& row = *atPosition(step->slots, position);
        // Positions count from 1 but the hero's inlaid flags from 0, so position 1 reads flag 0.
        // The position is kept in the slot because the inlay request names it.
        slots.push_back({position, row.color_item_id, row.color_item_num, getPropNumber(row.material()),
                         hero.GetUpgradeColor()[position - 1], AttrBonus{row.add_attr_type, row.add_attr_num}});
    }
    return slots;
}

AscandPropList::AscandPropList() : View("ui_main/UpgradePicture/AscandPropList", LayoutWidth::Stretches) {}

void AscandPropList::UpdatePropList(const std::vector<MaterialSlot>& slots,
                                    std::function<void(const MaterialSlot&)> onTap) {
    // The function and the slot are captured by value, since a tap comes long after this call and
    // its arguments are gone.
    list_->setItems<AscandPropListItem>(slots, [onTap](AscandPropListItem& cell, const MaterialSlot& slot) {
        cell.setName("material");
        cell.UpdateItem(slot);
        cell.setCallback([onTap, slot] { onTap(slot); }, feedback::soundOnly);
    });
}

void AscandPropList::ShowEffect(const std::vector<int>& positions) {
    for (const int position : positions) {
        // Positions count from 1 and list items from 0. An item that isn't one of these cells is
        // skipped.
        if (auto* cell = dynamic_cast<AscandPropListItem*>(list_->getItem(position - 1))) cell->ShowEffect();
    }
}

AscandPropInfo::AscandPropInfo(int heroId, const MaterialSlot& slot)
    : Screen("ui_main/UpgradePicture/AscandPropInfo", {.name = "AscandPropInfo"}), heroId_(heroId), slot_(slot) {
    closeOnTap("m_BtnClose");
    onTap("m_BtnGet", [this] { OnGetProp(); });
    onTap("m_BtnInlay", [this] { OnInlay(); });
    UpdatePropInfo();
}

void AscandPropInfo::UpdatePropInfo() {
    addMaterialIcon(at("m_PlItem"), slot_.m_iItemID);
    textAt("m_TxtPropName")->setString(GetPropName(ITEM_COLOR_MATERIAL, slot_.m_iItemID));
    textAt("m_TxtAttrName")->setString(GameText::GetAttrName(slot_.gain.type).label + ":");
    textAt("m_TxtAttr")->setString("+" + numberText(slot_.gain.value));
    textAt("m_TxtNeedNum")->setString(slot_.m_iNeedCount);
    textAt("m_TxtHasNum")->setString(slot_.m_iNowCount);
    textAt("m_TxtHasNum")->setStyle(slot_.isShort() ? "bad" : "good");

    Text& notice = *textAt("m_TxtNotice");
    // A ready slot needs no notice. Otherwise the text tells an inlaid slot from one with too few
    // materials.
    notice.setVisible(!slot_.isReady());
    notice.setString(slot_.isInlaid() ? "Đã khảm" : "Không đủ số lượng");
    notice.setStyle(slot_.isInlaid() ? "good" : "bad");
    // The two buttons exclude each other: inlay for a ready slot, get for every other.
    at("m_BtnGet")->setVisible(!slot_.isReady());
    at("m_BtnInlay")->setVisible(slot_.isReady());
}

void AscandPropInfo::OnGetProp() {
    const auto stages = lookup(g_items_source_tbl(), slot_.m_iItemID);
    // Without a stage that drops the material there is nothing to ask for, so a tip appears and
    // this screen stays open.
    if (!stages || stages->empty()) return helper::CommonTip::show(textByKey("strengthen_text_1"));
    // The first reply closes this, so a second press opens no second popup.
    sendMessage(GetLevelInfo{}, ifOpen([this] {
                    // Opened before close(), because the item id is still read from this screen.
                    openItemSource(ITEM_COLOR_MATERIAL, slot_.m_iItemID);
                    close();
                }));
}

void AscandPropInfo::OnInlay() {
    // Sends a list with this one position and closes without waiting for the reply.
    sendMessage(UpgradeCardColorMaterial{heroId_, {slot_.position}});
    close();
}
