/*
 * Draws a war god as a framed icon or a large picture, both found by the god's id. The icon
 * remembers its type and id: the type decides the frame's colour, and the id is looked up again
 * when a tip opens.
 */
#include "widgets/war_god_icon.h"

#include "base/item_type.h"
#include "base/text.h"
#include "engine/sprite.h"
#include "engine/widgets/image_view.h"
#include "player/game_item.h"
#include "player/items/item_kinds.h"
#include "tables/war_gods.h"

namespace {

constexpr int MOST_STARS = 5;
constexpr int GREEN = 2;

}  // namespace

WuShenIcon::WuShenIcon() {
    _init_progress_bar();
    addStars(MOST_STARS, "ui_main/team_17.png");
    setStarNum(MOST_STARS);
    _init_ui_level();
    _init_ui_num();
    lock_ = addImage("lock", "ui_main/common_item/suotou.png", 52);
    addSelectedMark("wushen_text_13");
}

void WuShenIcon::setCardId(int type, int warGodId) {
    type_ = type;
    id_ = warGodId;
    const auto god = getGodData(warGodId);
    // The id is appended, not padded: 7 gives 100007.png and 12 gives 1000012.png. An id without a
    // table row gets the unknown picture, no stars and colour 1.
    setHead(god ? formatText("images/WuShenIcon/10000%d.png", warGodId) : UNKNOWN_ITEM_ICON);
    setStarNum(god ? god->star : 0);
    setLevel(1);
    setIconColor(god ? god->color : 1);
}

void WuShenIcon::setHeroId(int warGodId) {
    setCardId(ITEM_HERO, warGodId);
    showNumber(false);
    showExpBar(false);
    showSelected(false);
    showLock(false);
}

// Reads the stored type, so `setCardId` stores it before colouring. A soul is framed in green
// whatever colour is passed.
void WuShenIcon::setIconColor(int color) { frame_->setImage(frameOfColor(isSoulItemType(type_) ? GREEN : color)); }

void WuShenIcon::showLock(bool shown) { lock_->setVisible(shown); }

void WuShenIcon::setGrey(bool grey) {
    head_->setGrey(grey);
    cover_->setGrey(grey);
}

void WuShenIcon::showPressTip() {
    CardInfoTip::showOnHold(cover_, [this](TipMode mode, Vec2 point) { openTip(mode, point); });
}

void WuShenIcon::showClickTip() {
    CardInfoTip::showOnTap(cover_, [this](TipMode mode, Vec2) { openTip(mode, {}); });
}

void WuShenIcon::openTip(TipMode mode, CardInfoTip::Point point) const {
    // An id without a table row opens no tip.
    if (const auto god = getGodData(id_)) CardInfoTip::showCustomSkill(mode, point, {god->god_name, god->god_des});
}

void WuShenNode::set_wushen_id(int warGodId) {
    // Otherwise a second call would lay its picture over the first.
    removeAllChildren();
    auto* picture = add<Sprite>(formatText("images/WuShenImg/10000%d.png", warGodId));
    picture->setAnchorPoint(0, 0);
    picture->setPosition(23, 18);
}
