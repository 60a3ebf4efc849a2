/*
 * Fills the cells that show an item or a piece of equipment. The constructors place the parts of a
 * loaded layout, and SetItemData can then be called again for new contents. PackageItem leaves the
 * picture to its inner PropItem and handles the count and the furniture mark itself. EquipItem
 * shows its stars as a row or as a number; m_bBgMode has a say in that, so SetBgMode comes before
 * SetItemData or ShowStar.
 */
#include "widgets/item_cells.h"

#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "player/game_item.h"
#include "player/stats/hero_bonuses.h"
#include "tables/equipment.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/star_list.h"

namespace {

constexpr const char* ITEM_GLOW = "effect_283";
constexpr const char* FURNITURE_MARK = "imageType";
constexpr double GLOW_SCALE = 0.8;  // makes it run along the cell's edge
constexpr int MOST_STARS_IN_ROW = 5;
constexpr double STAR_COUNT_SIZE = 16;

void place(const Weak<Node>& panel, double scale, Vec2 position) {
    panel->setScale(scale);
    panel->setPosition(position);
}

}  // namespace

// m_PropItem is declared after m_PlItem in the class, so the panel is already found when the icon
// is added to it. Keep that order.
PackageItem::PackageItem() : View("ui_main/Package/PackageItem"), m_PropItem(m_PlItem->add<PropItem>()) {
    place(m_PropItem, 0.7, {4, 5});
}

void PackageItem::SetItemData(int type, int id, std::int64_t amount, std::optional<std::int64_t> need) {
    const auto kind = furnitureKindPicture(type, id);
    const std::string count = need ? formatText("%d/%d", amount, *need) : formatText("x%d", amount);
    // Furniture shows its mark in place of a count. Otherwise an amount of 0 is blank without a
    // need, but reads "0/10" with a need of 10.
    m_TxtItemNum->setString(!kind && (need || amount > 0) ? count : "");
    // Both branches set the colour, so a reused cell doesn't keep the warning of its former item.
    need&& amount < *need ? GameColor::FormatWarn(m_TxtItemNum) : GameColor::FormatDefault(m_TxtItemNum);
    m_PropItem->SetItemData(type, id);
    // Removed before the early return, or a cell reused for an ordinary item would keep the old
    // mark.
    m_PlItem->removeChildByName(FURNITURE_MARK);
    if (!kind) return;
    auto* mark = m_PlItem->add<ImageView>(*kind);
    mark->setName(FURNITURE_MARK);
    mark->setPosition(64, 22);
}

// The count follows too, so ShowItem(true) undoes an earlier ShowItemNum(false).
void PackageItem::ShowItem(bool shown) {
    m_PlItem->setVisible(shown);
    ShowItemNum(shown);
}

void PackageItem::ShowItemNum(bool shown) { m_TxtItemNum->setVisible(shown); }

void PackageItem::ShowEffect(bool shown, double scale, double offset) {
    // The caller's scale multiplies the cell's own: 1.5 gives 0.8 * 1.5 = 1.2. The offset shifts
    // the glow by the same distance along both axes.
    GameEffect::ShowEffect(ITEM_GLOW, m_PlEffect, shown, GLOW_SCALE * scale,
                           m_PlEffect->contentBox().center() + Vec2(offset, offset));
}

void PackageItem::AddClickEvent(WidgetCallback callback) { m_PlItem->setCallback(std::move(callback), feedback::none); }

EquipItem::EquipItem()
    : View("ui_main/GeneralEquip/EquipItem"), m_StarList(m_PlStarList->add<StarList>(StarKind::Equipment, -3)) {
    // Gives the size, the positions and the text style their values before the first use.
    SetBgMode(false);
}

void EquipItem::SetBgMode(bool on) {
    m_bBgMode = on;
    ShowItemBg(on);
    setContentSize(on ? m_ItemBg->getContentSize() : Size(72, 76));
    const Vec2 corner = on ? Vec2(15, 28) : Vec2(3, 5);
    // Ground, picture and glow share one corner and one scale, which keeps them aligned.
    for (const auto& panel : {m_PlEquipBg, m_PlEquipItem, m_PlEffectBg}) place(panel, on ? 0.56 : 0.6, corner);
    // Read only after the panels are placed, since the bounding box depends on their scale and
    // position.
    m_TxtLevel->setPosition(m_PlEquipBg->getBoundingBox().right() - 2, m_PlEquipBg->getBoundingBox().top());
    m_TxtStar->setPosition(on ? Vec2(44, 17) : Vec2(29, 12));
    // On its plate the count is inked as the plate's words are; over the picture it keeps the rim of words on art.
    m_TxtStar->setStyle(on ? "strong" : "bar");
    m_TxtStar->setFontSize(STAR_COUNT_SIZE);
}

void EquipItem::SetItemData(int cardId, int slot, int star, int ascend, int level) {
    const auto step = EquipConfig::GetEquipStar(cardId, slot, star);
    m_PlEquipItem->imageAt("picture")->setImage(step ? step->iconPath() : UNKNOWN_ITEM_ICON);
    m_PlEquipBg->imageAt("picture")->setImage(formatText("images/EquipItem/bg/%d.png", ascend));
    m_TxtLevel->setString(formatText("+%d", level));
    ShowStar(star);
}

void EquipItem::ShowStar(int star) {
    // Star 4 gives a row of 3. Star 7 gives 6, more than the row holds, so one star stands beside
    // the number 6, moved 3 points to the right. In background mode the number is shown for any
    // star, with m_ImgStar in place of the list.
    const int stars = star - 1;
    const bool counted = m_bBgMode || stars > MOST_STARS_IN_ROW;
    m_TxtStar->setString(stars);
    m_TxtStar->setVisible(counted);
    m_ImgStar->setVisible(m_bBgMode);
    m_StarList->setVisible(!m_bBgMode);
    m_StarList->UpdateStarList(counted ? 1 : stars);
    m_StarList->setPosition(m_PlStarList->contentBox().center() + Vec2(counted ? 3 : 0, 0));
}

void EquipItem::ShowItemBg(bool shown) { m_ItemBg->setVisible(shown); }
void EquipItem::SetShowBg(bool shown) { m_PlEquipBg->setVisible(shown); }
void EquipItem::SetShowLevel(bool shown) { m_TxtLevel->setVisible(shown); }

void EquipItem::SetShowStar(bool shown) {
    m_TxtStar->setVisible(shown);
    m_ImgStar->setVisible(shown);
    m_StarList->setVisible(shown);
}

void EquipItem::ShowEffect(bool shown) { GameEffect::ShowEffect(ITEM_GLOW, m_PlEffectBg, shown, 1.1); }
void EquipItem::AddClickEvent(WidgetCallback callback) { setCallback(std::move(callback), feedback::none); }
