/*
 * Fills the picture tab from the hero's current data. The constructor builds the card and the star
 * list once, and the update methods then refresh them in place. Whether a next star still has a
 * price in souls decides the text, the bar, the add button and the star button's picture together.
 */
#include "features/hero/growth/picture_layer.h"

#include "base/number.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/star_layers.h"
#include "player/function_open.h"
#include "player/heroes/hero_info.h"
#include "rules/badges/heroes.h"
#include "tables/heroes.h"
#include "ui/game_effect.h"
#include "ui/star_list.h"
#include "widgets/large_card.h"

UpgradePictureLayer::UpgradePictureLayer(UpgradeMainLayer& screen)
    : GrowthPage("ui_main/UpgradePicture/UpgradePicture", screen) {
    setName("picture_layer");  // the tutorial points at its buttons
    // A lesson puts the card and the stars into holders of their own, so a change to one pair of
    // holders may be needed in the other.
    const bool lesson = isNowInGuide();
    m_LargeImage = at(lesson ? "lesson_card" : "m_PlCard")->add<LagerGeneralView>(getCardID());
    m_LargeImage->setVisibleStar(false);
    m_LargeImage->setVisibleSkill(false);
    m_StarList = at(lesson ? "lesson_stars" : "m_PlStarList")->add<StarList>(StarKind::Hero, 2, 0.9);
    onTap("m_BtnStarUp", [this] { _starCallback(); });
    onTap("m_BtnAdd", [this] { openSoulSourcesOf(getCardID()); });
    onTap(
        "m_LBStar", [this] { openSoulSourcesOf(getCardID()); }, feedback::soundOnly);
    // Comes last because it draws on the star list created above.
    UpdateStar();
}

// Changes the card alone; souls, stars and button stay as they were until UpdateStar runs.
void UpgradePictureLayer::_updatePicture() { m_LargeImage->setID(getCardID()); }
void UpgradePictureLayer::updateBorder() { m_LargeImage->updateBorder(); }

// With 30 souls of 80 needed, the text reads 30/80 and the bar stands at 37.5 percent. With no
// need left, the bar is full and the add button hidden.
void UpgradePictureLayer::UpdateStar() {
    const HeroInfo& shown = hero();
    const std::optional<int> need = shown.getUpgradeNeedSoul();
    Text& souls = *textAt("m_LBStar.m_TxtSoulNum");
    if (need) {
        souls.setString(formatText("%s/%s", shown.getSoul(), *need));
    } else {
        const bool chosen = isMysteryActive(shown, FINAL_MYSTERY_BIT);
        souls.setString(chosen ? finalMysteryText("mystery_text24", shown) : "Sao đã tối đa");
    }
    at<LoadingBar>("m_LBStar")->setPercent(need ? safeDivide(100.0 * shown.getSoul(), *need) : 100);
    at("m_BtnAdd")->setVisible(need.has_value());
    m_BtnStarUp->setImages(need ? "ui_main/UpgradePicture/shengxing.png" : "ui_main/common_btn/lingwu.png");
    m_StarList->UpdateStarList(shown.getStar());
    GameEffect::ShowCircle(m_BtnStarUp, isHeroCanUpgrateStar(getCardID()), {}, 0.8);
}

void UpgradePictureLayer::_starCallback() {
    if (hero().getStar() >= MAX_HERO_STAR) return enterFinalMystery(hero());
    openScreen<UpgradeStarLayer>(getCardID());
}
